#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class Sprite;
struct Texture;
} // namespace Platform

namespace Talvero {

struct CrossPromoUtils {
    // The folder of cached icons inside the persistent data folder.
    static constexpr const char* kIconFolder = "crosspromo";
    // Larger feeds and icons are failed downloads.
    static constexpr std::size_t kMaxFeedBytes = 1u << 20;
    static constexpr std::size_t kMaxIconBytes = 4u << 20;

    // Whole seconds since 1970-01-01 00:00 UTC.
    static int GetCurrentSecond();
    // The last path component of filePath with "?raw=1" taken out.
    static std::string GetFileName(std::string_view filePath);
    // A name that stays inside the icon folder: not empty, no leading dot, no "/", "\" or "..",
    // no control characters, at most 100 bytes. The feed is outside input.
    static bool IsPlainFileName(std::string_view fileName);
    // Where an icon of that name is cached.
    static std::string IconPath(std::string_view fileName);
    // The cached icon decoded; null when the file is missing, the name is not plain or the file
    // is not a PNG.
    static std::shared_ptr<Platform::Texture> LoadTexture(std::string_view fileName);
    // A sprite over the whole cached icon of that image address; null when there is none.
    static std::unique_ptr<Platform::Sprite> LoadSprite(std::string_view img);
};

} // namespace Talvero
