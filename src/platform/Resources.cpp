/*
 * Finds sprites, sounds and object templates by path and hands out raw pointers to cached objects
 * that Resources owns. A load asks the map of its kind first, then reads what it needs from disk:
 * a PNG header, the chunks of a WAV up to its data, or a whole JSON file. Folder loads list the
 * files and send each path through the single loads. The Add functions put objects made in code
 * into the same maps, so later loads find them without touching the disk.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/FieldVisitor.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace fs = std::filesystem;

namespace Platform {

// "ui/icons/star" gives "star"; a path without a slash is returned whole.
static std::string LastPart(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

// The sizes are read before the texture is moved from, which holds because m_texture is declared
// after them. A null texture gives a 0 x 0 sprite, and the size does not follow later changes to
// the texture.
Sprite::Sprite(std::string path, std::shared_ptr<Texture> texture)
    : m_path(std::move(path)), m_width(texture ? texture->width : 0), m_height(texture ? texture->height : 0),
      m_texture(std::move(texture)) {}

std::string Sprite::Name() const {
    return LastPart(m_path);
}
// The name is cut from m_path because path has already been moved from, so m_path must stay
// declared before m_name.
AudioClip::AudioClip(std::string path, float length, std::string file)
    : m_path(std::move(path)), m_name(LastPart(m_path)), m_length(length), m_file(std::move(file)) {}
// A "name" string in the root object wins; otherwise the last part of the path serves.
std::string ObjectTemplate::Name() const {
    if (m_root.is_object()) {
        auto it = m_root.find("name");
        if (it != m_root.end() && it->is_string()) return it->get<std::string>();
    }
    return LastPart(m_path);
}

Resources::Resources(std::string assetsDir) : m_assetsDir(std::move(assetsDir)) {}

bool ReadPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // Eight signature bytes, the chunk length, "IHDR", then width at offset 16 and height at
    // offset 20.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG numbers are big-endian: 00 00 02 80 is 640.
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    width = be(16);
    height = be(20);
    // A side with its top bit set comes out negative and is refused along with zero. Both outputs
    // have been written by then, even when the result is false.
    return width > 0 && height > 0;
}

float ReadWavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    std::uint32_t byteRate = 0;
    // Walks the chunks until the data chunk. Sizes are little-endian in the file and copied
    // straight into the integer, so this expects a little-endian machine.
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1;
            // The byte rate sits 8 bytes into the format fields.
            std::memcpy(&byteRate, fmt + 8, 4);
            // Skips what is left of a longer format chunk. Chunks are padded to an even length, so
            // a size of 17 skips 2 bytes here.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Without a format chunk before the data there is no rate to divide by.
            if (byteRate == 0) return -1;
            // The samples are not read: a data size of 176400 at 88200 bytes a second is 2
            // seconds.
            return static_cast<float>(size) / static_cast<float>(byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

Sprite* Resources::LoadSprite(std::string_view path) {
    if (auto it = m_sprites.find(path); it != m_sprites.end()) return it->second.get();
    std::string file = ResourcesDir() + "/" + std::string(path) + ".png";
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        // m_missing only silences repeated warnings. The file is looked for again on every call,
        // so one that turns up later still loads.
        if (!m_missing.contains(path)) {
            m_missing.emplace(std::string(path), true);
            Log::Warning("sprite not found: " + std::string(path));
        }
        return nullptr;
    }
    // Only the size and the file name are kept; no pixels are decoded here, and GetTexture() stays
    // null.
    auto s = std::make_unique<Sprite>(std::string(path), w, h, file);
    return m_sprites.emplace(std::string(path), std::move(s)).first->second.get();
}

AudioClip* Resources::LoadAudio(std::string_view path) {
    if (auto it = m_audio.find(path); it != m_audio.end()) return it->second.get();
    std::string file = ResourcesDir() + "/" + std::string(path) + ".wav";
    float len = ReadWavLength(file);
    // Only a negative length means failure, so a clip with no samples still loads with length 0.
    if (len < 0) {
        if (!m_missing.contains(path)) {
            m_missing.emplace(std::string(path), true);
            Log::Warning("audio clip not found: " + std::string(path));
        }
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>(std::string(path), len, file);
    return m_audio.emplace(std::string(path), std::move(c)).first->second.get();
}

ObjectTemplate* Resources::LoadTemplate(std::string_view path) {
    if (auto it = m_templates.find(path); it != m_templates.end()) return it->second.get();
    std::string file = ResourcesDir() + "/" + std::string(path) + ".json";
    auto text = Files::ReadAllText(file);
    if (!text) {
        if (!m_missing.contains(path)) {
            m_missing.emplace(std::string(path), true);
            Log::Warning("object template not found: " + std::string(path));
        }
        return nullptr;
    }
    // With exceptions off, broken JSON comes back as a discarded value. Arrays and bare values
    // parse but are refused too, as a template's root must be an object.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(file + ": not a valid object template (JSON does not parse)");
        m_missing.emplace(std::string(path), true);
        return nullptr;
    }
    auto t = std::make_unique<ObjectTemplate>(std::string(path), std::move(root), file);
    return m_templates.emplace(std::string(path), std::move(t)).first->second.get();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view ext) const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(ResourcesDir()) / std::string(folder);
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        // ext includes the dot and must match in case. Subfolders are not entered.
        if (!e.is_regular_file() || e.path().extension() != ext) continue;
        std::string rel = std::string(folder);
        if (!rel.empty() && rel.back() != '/') rel += '/';
        // Builds paths in the form the single loads expect: "star.png" in "icons" becomes
        // "icons/star".
        out.push_back(rel + e.path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps the result stable between machines.
    std::sort(out.begin(), out.end());
    return out;
}

// Files that fail to load are left out, so the result can be shorter than the listing. Sprites
// added in code are not included unless a matching file exists.
std::vector<Sprite*> Resources::LoadAllSprites(std::string_view folder) {
    std::vector<Sprite*> out;
    for (const auto& p : ListFolder(folder, ".png"))
        if (auto* s = LoadSprite(p)) out.push_back(s);
    return out;
}

std::vector<AudioClip*> Resources::LoadAllAudio(std::string_view folder) {
    std::vector<AudioClip*> out;
    for (const auto& p : ListFolder(folder, ".wav"))
        if (auto* s = LoadAudio(p)) out.push_back(s);
    return out;
}

std::vector<ObjectTemplate*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<ObjectTemplate*> out;
    for (const auto& p : ListFolder(folder, ".json"))
        if (auto* s = LoadTemplate(p)) out.push_back(s);
    return out;
}

// An earlier sprite at the same path is destroyed, so pointers to it must no longer be in use. The
// raw pointer is taken before ownership moves into the map.
Sprite* Resources::AddSprite(std::string path, int width, int height) {
    auto s = std::make_unique<Sprite>(path, width, height);
    auto* raw = s.get();
    m_sprites[std::move(path)] = std::move(s);
    return raw;
}

// Shares the texture with the caller, and replaces an earlier sprite at the path in the same way.
Sprite* Resources::AddSprite(std::string path, std::shared_ptr<Texture> texture) {
    auto s = std::make_unique<Sprite>(path, std::move(texture));
    auto* raw = s.get();
    m_sprites[std::move(path)] = std::move(s);
    return raw;
}

AudioClip* Resources::AddAudio(std::string path, float length) {
    auto c = std::make_unique<AudioClip>(path, length);
    auto* raw = c.get();
    m_audio[std::move(path)] = std::move(c);
    return raw;
}

ObjectTemplate* Resources::AddTemplate(std::string path, nlohmann::json root) {
    // No file stands behind this template, so the file name is a marker in front of the path.
    auto t = std::make_unique<ObjectTemplate>(path, std::move(root), "<code>/" + path);
    auto* raw = t.get();
    m_templates[std::move(path)] = std::move(t);
    return raw;
}

// Field visitors load resources through the current runtime.
Sprite* LoadSpriteResource(const std::string& path) {
    // Without a current runtime there is no cache to ask, and the result is null, just as for a
    // missing asset.
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetResources().LoadSprite(path) : nullptr;
}
AudioClip* LoadAudioResource(const std::string& path) {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetResources().LoadAudio(path) : nullptr;
}
ObjectTemplate* LoadTemplateResource(const std::string& path) {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetResources().LoadTemplate(path) : nullptr;
}
// The sprite must not be null, and the returned reference is valid only as long as the sprite
// lives.
const std::string& ResourcePathOf(const Sprite* s) {
    return s->Path();
}
const std::string& ResourcePathOf(const AudioClip* s) {
    return s->Path();
}
const std::string& ResourcePathOf(const ObjectTemplate* s) {
    return s->Path();
}

} // namespace Platform
