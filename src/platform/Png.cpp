#include "platform/Png.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <png.h>

namespace Platform::Png {

namespace {

// A screenshot of the largest screen fits; a header may claim any size.
constexpr int kCheckMaxSide = 16384;

std::vector<std::uint8_t> Write(const std::uint8_t* pixels, size_t available, int width, int height,
                                int colorType, size_t channels, Compression compression) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || available < static_cast<size_t>(width) * static_cast<size_t>(height) * channels)
        return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* sink = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            sink->insert(sink->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == Compression::Fast) {
        // The quickest deflate level, rows unfiltered: the game's flat colours deflate both
        // sooner and smaller so than through any filter (a screenshot: 6 ms and 120 kB, against
        // 9 ms and 145 kB with the sub filter).
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + static_cast<size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

template <class Bytes>
bool DecodeTo(std::span<const std::uint8_t> bytes, int maxSide, png_uint_32 format, Bytes& rgba, int& width,
              int& height, bool* opaque = nullptr) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (opaque) *opaque = !(image.format & PNG_FORMAT_FLAG_ALPHA);
    image.format = format;
    auto limit = static_cast<png_uint_32>(maxSide);
    if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit) {
        png_image_free(&image);
        return false;
    }
    rgba.resize(PNG_IMAGE_SIZE(image));
    // Decoding the whole picture is what shows that the file is not cut short or damaged.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// Four bytes as a word, the first the highest.
std::uint32_t HighFirst(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}

// A row of RGB or RGBA bytes at the start of its memory (a word's room for each pixel) made
// ARGB8888 words in place. RGB rows go from the last pixel back, so that no word is written over
// bytes still to be read; each pixel is read as one word (an RGB pixel's takes the next one's first
// byte too, which lies inside the row's memory).
void ToWords(std::uint8_t* row, size_t width, int channels) {
    if (channels == 3) {
        for (size_t i = width; i-- > 0;) {
            std::uint32_t v = 0xff000000u | HighFirst(row + 3 * i) >> 8;
            std::memcpy(row + 4 * i, &v, 4);
        }
        return;
    }
    for (size_t i = 0; i < width; ++i) {
        std::uint32_t v = HighFirst(row + 4 * i);
        v = v >> 8 | v << 24;
        std::memcpy(row + 4 * i, &v, 4);
    }
}

// The game's own files through libpng's row reader, which can leave the checksums alone: the
// same pixels as DecodeTo gives for 8-bit files without a colour space of their own (gamma,
// chromaticities or an ICC profile, which the simplified reader converts). false when the file
// fails; handled false when it is not such a file, so that DecodeTo takes it.
bool DecodeShipped(std::span<const std::uint8_t> bytes, int maxSide, PixelBytes& argb, int& width, int& height,
                   bool& opaque, bool& handled) {
    handled = true;
    struct Reader {
        std::span<const std::uint8_t> bytes;
        size_t at = 0;
    } reader{bytes, 0};
    std::vector<png_bytep> rows;
    // Failures say nothing, as the simplified reader's do: the caller logs.
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        if (r->bytes.size() - r->at < n) png_error(p, "the file is cut short");
        std::copy_n(r->bytes.data() + r->at, n, data);
        r->at += n;
    });
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (depth > 8 || png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP)) {
        handled = false;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    auto limit = static_cast<png_uint_32>(maxSide);
    if (w == 0 || h == 0 || w > limit || h > limit) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    opaque = !(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
    // 8-bit RGB or RGBA rows, made words here (quicker than libpng's filler and byte swap).
    png_set_expand(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int channels = png_get_channels(png, info);
    size_t stride = static_cast<size_t>(w) * 4;
    if ((channels != 3 && channels != 4) || png_get_rowbytes(png, info) != static_cast<size_t>(w) * channels)
        png_error(png, "unexpected row size");
    argb.resize(stride * h);
    // Decoding the whole picture is what shows that the file is not cut short or damaged (what
    // follows the pixels is not read, as the simplified reader does not).
    if (passes == 1) {
        // Each row made words while it is at hand.
        for (png_uint_32 y = 0; y < h; ++y) {
            png_bytep row = argb.data() + y * stride;
            png_read_row(png, row, nullptr);
            ToWords(row, w, channels);
        }
    } else {
        rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = argb.data() + y * stride;
        png_read_image(png, rows.data());
        for (png_bytep row : rows)
            ToWords(row, w, channels);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    auto texture = std::make_shared<Texture>();
    if (!DecodeTo(bytes, maxSide, PNG_FORMAT_RGBA, texture->rgba, texture->width, texture->height)) return nullptr;
    return texture;
}

bool DecodePixels(std::span<const std::uint8_t> bytes, int maxSide, PixelBytes& argb, int& width, int& height,
                  bool& opaque, Origin origin) {
    if (origin == Origin::Shipped && bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
        bool handled = false;
        bool ok = DecodeShipped(bytes, maxSide, argb, width, height, opaque, handled);
        if (handled) return ok;
    }
    // Bytes in the order that makes ARGB8888 words on this machine.
    constexpr png_uint_32 words = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    return DecodeTo(bytes, maxSide, words, argb, width, height, &opaque);
}

// On failure width and height keep the caller's values.
bool Check(std::span<const std::uint8_t> bytes, int& width, int& height) {
    std::shared_ptr<Texture> texture = Decode(bytes, kCheckMaxSide);
    if (!texture) return false;
    width = texture->width;
    height = texture->height;
    return true;
}

std::vector<std::uint8_t> Encode(const Texture& texture) {
    return Write(texture.rgba.data(), texture.rgba.size(), texture.width, texture.height, PNG_COLOR_TYPE_RGBA, 4,
                 Compression::Small);
}

std::vector<std::uint8_t> EncodeRgb(std::span<const std::uint8_t> rgb, int width, int height,
                                    Compression compression) {
    return Write(rgb.data(), rgb.size(), width, height, PNG_COLOR_TYPE_RGB, 3, compression);
}

} // namespace Platform::Png
