#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace Platform {
class Sprite;
}

namespace Talvero {

// A sprite with an id (editor data).
struct SpriteData {
    std::string m_id;
    Platform::Sprite* m_sprite = nullptr;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_id", m_id);
        v.Field("m_sprite", m_sprite);
    }
};

} // namespace Talvero
