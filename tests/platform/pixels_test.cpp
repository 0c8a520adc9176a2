/*
 * Checks that two ways of resampling a picture give identical pixels: one fills a vector it is
 * handed, the other writes into rows of a caller's buffer that may be wider than the picture. The
 * vector result is computed once per size from RGBA bytes and serves as the reference for both
 * pixel orders.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/Pixels.h"

namespace {

TEST(Pixels, AnOpaquePictureScaledInPlaceInEitherOrderMatchesTheSameScaledThroughItsPremultipliedCopy) {
    // Shrinking (with halvings, odd sides included), growing and the same size, into rows wider
    // than the picture, from RGBA bytes and from ARGB8888 words.
    struct Case {
        int width, height, outWidth, outHeight;
    };
    for (Case c : {Case{64, 48, 20, 15}, Case{97, 33, 12, 4}, Case{10, 10, 10, 10}, Case{8, 5, 31, 17}}) {
        std::vector<std::uint8_t> src(static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 0; i < src.size(); i += 4) {
            // The casts keep the low eight bits, so the channels wrap round at different rates and
            // mixed-up channels would show.
            src[i] = static_cast<std::uint8_t>(i * 7);
            src[i + 1] = static_cast<std::uint8_t>(i / 3);
            src[i + 2] = static_cast<std::uint8_t>(255 - i);
            // With full alpha, premultiplying leaves the colours unchanged, so exact equality can
            // be asked for.
            src[i + 3] = 255;
        }
        std::vector<std::uint32_t> words(src.size() / 4);
        // Packs the same pixels as alpha, red, green, blue from the top byte down. Pixel 1 has the
        // bytes 28, 1, 251, 255 and becomes 0xFF1C01FB.
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = (std::uint32_t(src[i * 4 + 3]) << 24) | (std::uint32_t(src[i * 4]) << 16) |
                       (std::uint32_t(src[i * 4 + 1]) << 8) | src[i * 4 + 2];
        std::vector<std::uint32_t> copied;
        Platform::ResamplePixels(src.data(), c.width, c.height, c.outWidth, c.outHeight, copied);
        // Three spare words per row: an output 20 wide has rows 23 words apart.
        const int stride = c.outWidth + 3;
        for (auto order : {Platform::PixelOrder::Rgba, Platform::PixelOrder::Argb}) {
            const std::uint8_t* pixels = order == Platform::PixelOrder::Rgba
                                             ? src.data()
                                             : reinterpret_cast<const std::uint8_t*>(words.data());
            // The fill value marks words that have not been written, so the spare ones can be
            // checked afterwards.
            std::vector<std::uint32_t> inPlace(static_cast<size_t>(stride) * c.outHeight, 0x12345678u);
            Platform::ResamplePixels(pixels, order, c.width, c.height, c.outWidth, c.outHeight,
                                     inPlace.data(), stride, true);
            for (int y = 0; y < c.outHeight; ++y) {
                for (int x = 0; x < c.outWidth; ++x)
                    ASSERT_EQ(inPlace[static_cast<size_t>(y) * stride + x],
                              copied[static_cast<size_t>(y) * c.outWidth + x])
                        << c.width << "x" << c.height << " to " << c.outWidth << "x" << c.outHeight << " at "
                        << x << "," << y;
                // The spare words must still hold the fill value; a write past the picture's width
                // would change them.
                for (int x = c.outWidth; x < stride; ++x)
                    ASSERT_EQ(inPlace[static_cast<size_t>(y) * stride + x], 0x12345678u)
                        << "past the row's end";
            }
        }
    }
}

} // namespace
