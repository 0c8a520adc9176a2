/*
 * Builds collider areas from runtime descriptions and tests pairs of area ids against a trigger's
 * two patterns.
 */
#include "pretend/CollisionData.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "util/StringExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

std::optional<ColliderData> RuntimeColliderData::Generate() const {
    if (!m_reference || !m_parent || !m_parent->Owner()) {
        Platform::Log::Warning("runtime collider " + m_id + " has no reference or parent, no area is made");
        return std::nullopt;
    }
    Platform::SceneObject* area = Platform::SceneObject::Create(m_id, m_parent->Owner());
    Platform::UiRect& rect = area->Rect();
    const Platform::Vec2 refSize = m_reference->Size();
    UiRectExtensions::SetSize(rect, Platform::Vec2::Scale(refSize, m_sizeMultiplier));
    const float refHeight = refSize.y;
    // Read back after the resize, because the offsets below need the scaled height, not the
    // reference's.
    const float height = rect.Size().y;
    float y = 0;
    switch (m_anchor) {
    case AnchorType::Center:
        y = 0;
        break;
    case AnchorType::Top:
        // With a reference 200 high and a y multiplier of 0.5, height is 100: Top gives 100 - 50 =
        // 50, Bottom gives -50.
        y = refHeight / 2 - height / 2;
        break;
    case AnchorType::Bottom:
        y = height / 2 - refHeight / 2;
        break;
    }
    rect.SetAnchoredPosition({0, y});
    return ColliderData{m_id, &rect};
}

bool CollisionData::Matches(const std::string& colliderId, const std::string& otherColliderId) const {
    // Order matters: a pair that fits only when swapped is no match.
    return StringExt::Matches(colliderId, m_colliderId, m_comparisonCollider) &&
           StringExt::Matches(otherColliderId, m_otherColliderId, m_comparisonOther);
}

} // namespace Talvero
