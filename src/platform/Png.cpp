#include "platform/Png.h"

#include <png.h>

namespace Platform::Png {

namespace {

// A screenshot of the largest screen fits; a header may claim any size.
constexpr int kCheckMaxSide = 16384;

std::vector<std::uint8_t> Write(const std::uint8_t* pixels, size_t available, int width, int height,
                                png_uint_32 format, size_t channels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || available < static_cast<size_t>(width) * static_cast<size_t>(height) * channels)
        return out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

} // namespace

std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    auto limit = static_cast<png_uint_32>(maxSide);
    if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit) {
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = static_cast<int>(image.width);
    texture->height = static_cast<int>(image.height);
    texture->rgba.resize(PNG_IMAGE_SIZE(image));
    // Decoding the whole picture is what shows that the file is not cut short or damaged.
    if (!png_image_finish_read(&image, nullptr, texture->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

bool Check(std::span<const std::uint8_t> bytes, int& width, int& height) {
    std::shared_ptr<Texture> texture = Decode(bytes, kCheckMaxSide);
    if (!texture) return false;
    width = texture->width;
    height = texture->height;
    return true;
}

std::vector<std::uint8_t> Encode(const Texture& texture) {
    return Write(texture.rgba.data(), texture.rgba.size(), texture.width, texture.height, PNG_FORMAT_RGBA, 4);
}

std::vector<std::uint8_t> EncodeRgb(std::span<const std::uint8_t> rgb, int width, int height) {
    return Write(rgb.data(), rgb.size(), width, height, PNG_FORMAT_RGB, 3);
}

} // namespace Platform::Png
