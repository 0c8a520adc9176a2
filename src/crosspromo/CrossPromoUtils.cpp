/*
 * Turns an image address from the feed into a sprite read from the icon folder on disk. LoadSprite
 * cuts the address down to a file name, and LoadTexture checks that name before it builds a path,
 * reads the bytes and decodes them. A failure at one of these steps comes back as null; nothing is
 * downloaded here.
 */
#include "crosspromo/CrossPromoUtils.h"

#include <ctime>

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Resources.h"

namespace Talvero {

int CrossPromoUtils::GetCurrentSecond() {
    return static_cast<int>(std::time(nullptr));
}

std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    size_t slash = filePath.find_last_of('/');
    std::string name(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
    // The search restarts from the front after each removal, so a marker formed by the removal
    // goes too: "?ra?raw=1w=1" first becomes "?raw=1", then nothing.
    for (size_t at; (at = name.find("?raw=1")) != std::string::npos;)
        name.erase(at, 6);
    return name;
}

bool CrossPromoUtils::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.size() > 100 || fileName.front() == '.') return false;
    if (fileName.find("..") != std::string_view::npos) return false;
    // Read as unsigned, bytes of 0x80 and up pass; as signed chars they could be negative and fail
    // the test against 0x20.
    for (unsigned char c : fileName)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

std::string CrossPromoUtils::IconPath(std::string_view fileName) {
    return Platform::Files::Combine(Platform::Files::Combine(Platform::DataFolder::Path(), kIconFolder),
                                    fileName);
}

std::shared_ptr<Platform::Texture> CrossPromoUtils::LoadTexture(std::string_view fileName) {
    // Has to come before IconPath, which joins the name to the folder without checking it.
    if (!IsPlainFileName(fileName)) return nullptr;
    std::string path = IconPath(fileName);
    if (!Platform::Files::Exists(path)) return nullptr;
    auto bytes = Platform::Files::ReadAllBytes(path, kMaxIconBytes);
    return bytes ? Platform::Png::Decode(*bytes) : nullptr;
}

std::unique_ptr<Platform::Sprite> CrossPromoUtils::LoadSprite(std::string_view img) {
    std::string fileName = GetFileName(img);
    std::shared_ptr<Platform::Texture> texture = LoadTexture(fileName);
    if (!texture) return nullptr;
    // A new version each time, so a drawing cache never takes this picture for an older one
    // that lived at the same address.
    static int s_loads = 0;
    texture->version = ++s_loads;
    return std::make_unique<Platform::Sprite>(std::string(kIconFolder) + "/" + fileName, std::move(texture));
}

} // namespace Talvero
