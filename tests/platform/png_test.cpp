#include <algorithm>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/Png.h"

using namespace Platform;

namespace {

// A PNG of the given kind written through libpng, 13 x 7 pixels of mixed values (odd sizes, so
// that the interlaced passes are uneven). Palette files get a palette of 16 colours, and tRNS
// makes some of them (or, in grey and RGB files, one colour) transparent.
struct Kind {
    const char* name;
    int colorType;
    int depth;
    bool interlaced = false;
    bool transparentColour = false;
    bool gamma = false;
};

std::vector<std::uint8_t> Write(const Kind& k) {
    const int w = 13, h = 7;
    int channels = k.colorType == PNG_COLOR_TYPE_RGB ? 3 : k.colorType == PNG_COLOR_TYPE_RGBA ? 4
                   : k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA                                ? 2
                                                                                             : 1;
    size_t rowBytes = (static_cast<size_t>(w) * channels * k.depth + 7) / 8;
    std::vector<std::uint8_t> pixels(rowBytes * h);
    std::uint32_t seed = 7;
    for (auto& b : pixels) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    if (k.colorType == PNG_COLOR_TYPE_PALETTE)
        for (auto& b : pixels)
            b &= k.depth == 8 ? 0x0f : 0xff; // indices below 16 (at 4 bits and fewer they are anyway)
    char* memory = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&memory, &size);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        free(memory);
        ADD_FAILURE() << "cannot write " << k.name;
        return {};
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, k.depth, k.colorType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    png_byte alphas[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
        alphas[i] = static_cast<png_byte>(i * 17);
    }
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 1 << std::min(k.depth, 4));
    if (k.transparentColour) {
        // The colour of the first pixel, so that some pixels are transparent.
        png_color_16 key{};
        key.red = key.gray = pixels[0];
        key.green = pixels[1];
        key.blue = pixels[2];
        if (k.depth < 8) key.gray = static_cast<png_uint_16>(pixels[0] >> (8 - k.depth));
        if (k.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alphas, 1 << std::min(k.depth, 4), nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (k.gamma) png_set_gAMA(png, info, 1.0);
    png_write_info(png, info);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
        rows[y] = pixels.data() + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    std::vector<std::uint8_t> out(memory, memory + size);
    free(memory);
    return out;
}

struct Decoded {
    bool ok = false;
    PixelBytes argb;
    int width = 0, height = 0;
    bool opaque = false;
};

Decoded Read(const std::vector<std::uint8_t>& bytes, Png::Origin origin) {
    Decoded d;
    d.ok = Png::DecodePixels(bytes, 4096, d.argb, d.width, d.height, d.opaque, origin);
    return d;
}

// Where a chunk of this type begins (its length field), or npos.
size_t FindChunk(const std::vector<std::uint8_t>& png, const char* type) {
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) | (size_t(png[at + 2]) << 8) | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) return at;
        at += 12 + length;
    }
    return std::string::npos;
}

// The chunk's CRC made right again after its data was changed.
void Reseal(std::vector<std::uint8_t>& png, size_t chunk) {
    size_t length = (size_t(png[chunk]) << 24) | (size_t(png[chunk + 1]) << 16) | (size_t(png[chunk + 2]) << 8) |
                    png[chunk + 3];
    uLong crc = crc32(0, png.data() + chunk + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i)
        png[chunk + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(Png, TheGamesOwnFilesDecodeToThePixelsOfFilesFromOutside) {
    const Kind kinds[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgba", PNG_COLOR_TYPE_RGBA, 8},
        {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgba interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey of 4 bits with a transparent colour", PNG_COLOR_TYPE_GRAY, 4, false, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette of 2 bits", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        // Read by the simplified reader either way: 16 bits and a gamma of its own are converted.
        {"rgba of 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"rgb with a gamma of 1", PNG_COLOR_TYPE_RGB, 8, false, false, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        std::vector<std::uint8_t> png = Write(k);
        Decoded outside = Read(png, Png::Origin::Outside), shipped = Read(png, Png::Origin::Shipped);
        ASSERT_TRUE(outside.ok);
        ASSERT_TRUE(shipped.ok);
        EXPECT_EQ(shipped.width, 13);
        EXPECT_EQ(shipped.height, 7);
        EXPECT_EQ(shipped.opaque, outside.opaque);
        EXPECT_EQ(shipped.opaque,
                  !(k.colorType & PNG_COLOR_MASK_ALPHA) && !k.transparentColour);
        EXPECT_TRUE(shipped.argb == outside.argb);
    }
}

TEST(Png, OnlyFilesFromOutsideAreCheckedAgainstTheirChecksums) {
    std::vector<std::uint8_t> png = Write({"rgba", PNG_COLOR_TYPE_RGBA, 8});
    Decoded good = Read(png, Png::Origin::Outside);
    ASSERT_TRUE(good.ok);
    size_t idat = FindChunk(png, "IDAT");
    ASSERT_NE(idat, std::string::npos);
    size_t idatLength = (size_t(png[idat + 2]) << 8) | png[idat + 3];

    // A wrong CRC of the header chunk; a wrong Adler-32 at the end of the pixel data (its chunk's
    // CRC made right, so that only the Adler-32 is wrong).
    std::vector<std::uint8_t> badCrc = png;
    badCrc[29] ^= 0x5a;
    std::vector<std::uint8_t> badAdler = png;
    badAdler[idat + 8 + idatLength - 1] ^= 0x5a;
    Reseal(badAdler, idat);
    for (const auto* bytes : {&badCrc, &badAdler}) {
        EXPECT_FALSE(Read(*bytes, Png::Origin::Outside).ok);
        Decoded shipped = Read(*bytes, Png::Origin::Shipped);
        EXPECT_TRUE(shipped.ok);
        EXPECT_TRUE(shipped.argb == good.argb);
    }
}

TEST(Png, DamagedFilesFailWhereverTheyComeFrom) {
    std::vector<std::uint8_t> png = Write({"rgb", PNG_COLOR_TYPE_RGB, 8});
    size_t idat = FindChunk(png, "IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::vector<std::vector<std::uint8_t>> damaged;
    // Cut short: in the header, in the pixel data.
    for (size_t keep : {size_t(20), idat + 8 + 10})
        damaged.emplace_back(png.begin(), png.begin() + static_cast<long>(keep));
    // Pixel data that does not inflate (a stream header of an unknown method), sealed.
    damaged.push_back(png);
    damaged.back()[idat + 8] = 0x7f;
    Reseal(damaged.back(), idat);
    // Too little pixel data: the stream of one row only, sealed.
    {
        std::vector<std::uint8_t> row(1 + 13 * 3, 0);
        std::vector<std::uint8_t> z(compressBound(row.size()));
        uLongf zLength = z.size();
        ASSERT_EQ(compress(z.data(), &zLength, row.data(), row.size()), Z_OK);
        size_t oldLength = (size_t(png[idat + 2]) << 8) | png[idat + 3];
        std::vector<std::uint8_t> shortData(png.begin(), png.begin() + static_cast<long>(idat));
        for (int i = 0; i < 4; ++i)
            shortData.push_back(static_cast<std::uint8_t>(zLength >> (24 - 8 * i)));
        shortData.insert(shortData.end(), {'I', 'D', 'A', 'T'});
        shortData.insert(shortData.end(), z.begin(), z.begin() + static_cast<long>(zLength));
        shortData.insert(shortData.end(), 4, 0);
        Reseal(shortData, idat);
        shortData.insert(shortData.end(), png.begin() + static_cast<long>(idat + 12 + oldLength), png.end());
        damaged.push_back(shortData);
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Read(damaged[i], Png::Origin::Outside).ok);
        EXPECT_FALSE(Read(damaged[i], Png::Origin::Shipped).ok);
    }
    Decoded d;
    for (auto origin : {Png::Origin::Outside, Png::Origin::Shipped})
        EXPECT_FALSE(Png::DecodePixels(png, 12, d.argb, d.width, d.height, d.opaque, origin))
            << "a side longer than the limit";
}

} // namespace
