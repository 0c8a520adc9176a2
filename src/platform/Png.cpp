#include "platform/Png.h"

#include <bit>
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

} // namespace

std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    auto texture = std::make_shared<Texture>();
    if (!DecodeTo(bytes, maxSide, PNG_FORMAT_RGBA, texture->rgba, texture->width, texture->height)) return nullptr;
    return texture;
}

bool DecodePixels(std::span<const std::uint8_t> bytes, int maxSide, PixelBytes& argb, int& width, int& height,
                  bool& opaque) {
    // Bytes in the order that makes ARGB8888 words on this machine.
    constexpr png_uint_32 words = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    return DecodeTo(bytes, maxSide, words, argb, width, height, &opaque);
}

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
