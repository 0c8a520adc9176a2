#include <gtest/gtest.h>
#include <vector>

#include "platform/Pixels.h"

namespace {

TEST(Pixels, AnOpaquePictureScaledInPlaceMatchesTheSameScaledThroughItsPremultipliedCopy) {
    // Shrinking (with halvings, odd sides included) and growing, into rows wider than the picture.
    struct Case {
        int width, height, outWidth, outHeight;
    };
    for (Case c : {Case{64, 48, 20, 15}, Case{97, 33, 12, 4}, Case{10, 10, 10, 10}, Case{8, 5, 31, 17}}) {
        std::vector<std::uint8_t> src(static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 0; i < src.size(); i += 4) {
            src[i] = static_cast<std::uint8_t>(i * 7);
            src[i + 1] = static_cast<std::uint8_t>(i / 3);
            src[i + 2] = static_cast<std::uint8_t>(255 - i);
            src[i + 3] = 255;
        }
        const int stride = c.outWidth + 3;
        std::vector<std::uint32_t> inPlace(static_cast<size_t>(stride) * c.outHeight, 0x12345678u);
        Platform::ResamplePixels(src.data(), c.width, c.height, c.outWidth, c.outHeight, inPlace.data(), stride,
                                 true);
        std::vector<std::uint32_t> copied;
        Platform::ResamplePixels(src.data(), c.width, c.height, c.outWidth, c.outHeight, copied);
        for (int y = 0; y < c.outHeight; ++y) {
            for (int x = 0; x < c.outWidth; ++x)
                ASSERT_EQ(inPlace[static_cast<size_t>(y) * stride + x], copied[static_cast<size_t>(y) * c.outWidth + x])
                    << c.width << "x" << c.height << " to " << c.outWidth << "x" << c.outHeight << " at " << x << ","
                    << y;
            for (int x = c.outWidth; x < stride; ++x)
                ASSERT_EQ(inPlace[static_cast<size_t>(y) * stride + x], 0x12345678u) << "past the row's end";
        }
    }
}

} // namespace
