/*
 * Clones a template image into a list of copies, and gathers sprites from resources folders into a
 * list that is searched by name. The two parts share no state; the sprite list grows with each
 * folder added, and its own lookup keeps names unique.
 */
#include "pretend/components/CImageCopies.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "util/StringExt.h"

namespace Talvero {

std::vector<Platform::Image*> MakeImageCopies(Platform::Image& reference, Platform::SceneObject& parent,
                                              int count) {
    std::vector<Platform::Image*> copies;
    // A count below 1 gives an empty list, without even the template.
    if (count < 1) return copies;
    copies.reserve(static_cast<size_t>(count));
    copies.push_back(&reference);
    Platform::SceneObject* original = reference.Owner();
    // Starts at 1 because the template is copy 0: a template named Dot with count 3 gives Dot,
    // Dot1, Dot2.
    for (int i = 1; i < count; ++i) {
        Platform::SceneObject* copy = Platform::Instantiate(*original, &parent);
        Platform::Image* image = copy ? copy->GetComponent<Platform::Image>() : nullptr;
        // Stopping here rather than skipping keeps list index and name suffix in step.
        if (!image) break;
        copy->SetName(original->Name() + std::to_string(i));
        copies.push_back(image);
    }
    return copies;
}

void CSpriteCollection::AddFolder(std::string_view folder, const std::string& who) {
    for (Platform::Sprite* sprite : Platform::Runtime::Current().GetResources().LoadAllSprites(folder)) {
        const std::string name = sprite->Name();
        // Find covers the folders added earlier too, so the order of AddFolder calls decides which
        // sprite wins.
        if (Find(name)) {
            Platform::Log::Warning(who + " finds the picture " + name + " twice, the first one is used");
            continue;
        }
        m_sprites.emplace_back(name, sprite);
    }
}

Platform::Sprite* CSpriteCollection::Find(std::string_view name) const {
    for (const auto& [n, sprite] : m_sprites)
        if (StringExt::IsEqual(n, name)) return sprite;
    return nullptr;
}

} // namespace Talvero
