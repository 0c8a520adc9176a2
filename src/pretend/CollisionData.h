#pragma once
#include <optional>
#include <string>

#include "platform/FieldVisitor.h"
#include "platform/Math.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/CollisionSenderEv.h"
#include "util/ComparisonType.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Where a generated area sits vertically inside its reference (stored as a number).
enum class AnchorType { Center = 0, Top = 1, Bottom = 2 };

// An area made at start instead of authored: sized from a reference, placed under a parent.
struct RuntimeColliderData {
    Platform::UiRect* m_reference = nullptr;
    Platform::UiRect* m_parent = nullptr;
    // Also the name of the created scene object.
    std::string m_id;
    Platform::Vec2 m_sizeMultiplier{1, 1};
    AnchorType m_anchor = AnchorType::Center;

    // Creates the area's scene object under m_parent; nothing (logged) without a reference or parent.
    std::optional<ColliderData> Generate() const;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_reference", m_reference);
        v.Field("m_parent", m_parent);
        v.Field("m_id", m_id);
        v.Field("m_sizeMultiplier", m_sizeMultiplier);
        v.Field("m_anchor", m_anchor);
    }
};

// One collision trigger: the dropped object's area pattern, the hit area's pattern, and the event
// sent when such a pair overlaps.
struct CollisionData {
    std::string m_colliderId;
    ComparisonType m_comparisonCollider = ComparisonType::Match;
    std::string m_otherColliderId;
    ComparisonType m_comparisonOther = ComparisonType::Match;
    BaseSenderEv m_senderEv;

    // Whether the pair of area ids (dropped, hit) fits this trigger.
    bool Matches(const std::string& colliderId, const std::string& otherColliderId) const;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_colliderId", m_colliderId);
        v.Field("m_comparisonCollider", m_comparisonCollider);
        v.Field("m_otherColliderId", m_otherColliderId);
        v.Field("m_comparisonOther", m_comparisonOther);
        v.Field("m_senderEv", m_senderEv);
    }
};

} // namespace Talvero
