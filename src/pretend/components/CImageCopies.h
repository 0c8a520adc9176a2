#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class Image;
class SceneObject;
class Sprite;
} // namespace Platform

namespace Talvero {

// The copies a component makes up front from a template image: copy 0 is the template itself,
// copy i a clone of its object named after it with i appended, put under parent with its local
// values kept. Fewer come back when a clone fails.
std::vector<Platform::Image*> MakeImageCopies(Platform::Image& reference, Platform::SceneObject& parent,
                                              int count);

// Sprites of resources folders by name (names compared ignoring case), in folder order.
class CSpriteCollection {
  public:
    // A name found twice is logged with who and the first sprite kept.
    void AddFolder(std::string_view folder, const std::string& who);
    // Null when no sprite has that name.
    Platform::Sprite* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, Platform::Sprite*>>& Sprites() const { return m_sprites; }

  private:
    std::vector<std::pair<std::string, Platform::Sprite*>> m_sprites;
};

} // namespace Talvero
