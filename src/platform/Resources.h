#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// RGBA pixels, 8 bits a channel, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Bumped whenever the pixels change, so drawing caches know to refresh.
    int version = 0;
};

// A picture for image elements: a PNG under the resources folder, or pixels made at run time.
class Sprite {
  public:
    Sprite(std::string path, int width, int height, std::string file = {})
        : m_path(std::move(path)), m_width(width), m_height(height), m_file(std::move(file)) {}
    Sprite(std::string path, std::shared_ptr<Texture> texture);

    const std::string& Path() const { return m_path; }
    // The last part of the path.
    std::string Name() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The PNG file behind the sprite; empty for sprites made from pixels.
    const std::string& File() const { return m_file; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

  private:
    std::string m_path;
    int m_width;
    int m_height;
    std::string m_file;
    std::shared_ptr<Texture> m_texture;
};

// A sound under the resources folder; its length is known without a sound device.
class AudioClip {
  public:
    AudioClip(std::string path, float length, std::string file = {});
    const std::string& Path() const { return m_path; }
    // Kept from the start: a channel copies it on every play.
    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    const std::string& File() const { return m_file; }

  private:
    std::string m_path;
    std::string m_name;
    float m_length;
    std::string m_file;
};

// A stored object hierarchy (JSON in the scene object format) instantiated at run time.
class ObjectTemplate {
  public:
    ObjectTemplate(std::string path, nlohmann::json root, std::string file)
        : m_path(std::move(path)), m_root(std::move(root)), m_file(std::move(file)) {}
    const std::string& Path() const { return m_path; }
    std::string Name() const;
    const nlohmann::json& Root() const { return m_root; }
    const std::string& File() const { return m_file; }

  private:
    std::string m_path;
    nlohmann::json m_root;
    std::string m_file;
};

// Assets loadable by path without extension from <assets>/resources, cached for the run.
class Resources {
  public:
    explicit Resources(std::string assetsDir);

    const std::string& AssetsDir() const { return m_assetsDir; }
    std::string ResourcesDir() const { return m_assetsDir + "/resources"; }

    Sprite* LoadSprite(std::string_view path);
    AudioClip* LoadAudio(std::string_view path);
    ObjectTemplate* LoadTemplate(std::string_view path);
    // Everything of a kind directly in a folder, sorted by name.
    std::vector<Sprite*> LoadAllSprites(std::string_view folder);
    std::vector<AudioClip*> LoadAllAudio(std::string_view folder);
    std::vector<ObjectTemplate*> LoadAllTemplates(std::string_view folder);

    // Registers assets made in code (tests, downloaded pictures).
    Sprite* AddSprite(std::string path, int width, int height);
    Sprite* AddSprite(std::string path, std::shared_ptr<Texture> texture);
    AudioClip* AddAudio(std::string path, float length);
    ObjectTemplate* AddTemplate(std::string path, nlohmann::json root);

  private:
    std::vector<std::string> ListFolder(std::string_view folder, std::string_view ext) const;

    std::string m_assetsDir;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_audio;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> m_templates;
    // Paths already reported missing, so a missing asset is logged once.
    std::map<std::string, bool, std::less<>> m_missing;
};

// Reads the pixel size from a PNG header; false when the file is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);
// Length in seconds of a RIFF/WAVE file; negative when the file cannot be read.
float ReadWavLength(const std::string& file);

} // namespace Platform
