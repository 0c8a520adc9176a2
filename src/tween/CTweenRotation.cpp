/*
 * Plays a list of turns one after another. The constructors lead to the last one, which stores the
 * list; Play reads the current angle once and turns the records into absolute from/to pairs, each
 * starting at the angle where the one before it ended.
 */
#include "tween/CTweenRotation.h"

#include "tween/TweenSegments.h"

namespace Talvero {

using TweenSegments::NameOf;

CTweenRotation::CTweenRotation(TargetType type, Platform::SceneObject* go, const RotationData& data)
    : CTweenRotation(NameOf(go), type, go, std::vector<RotationData>{data}) {}

CTweenRotation::CTweenRotation(Platform::SceneObject* go, float rotation, float duration, Easing ease,
                               TargetType type)
    : CTweenRotation(NameOf(go), type, go,
                     std::vector<RotationData>{RotationData(rotation, duration, ease)}) {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               const RotationData& data)
    : CTweenRotation(std::move(id), type, go, std::vector<RotationData>{data}) {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               std::vector<RotationData> data)
    : CTweenRotation(std::move(id), type, go, std::move(data), LoopData()) {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               std::vector<RotationData> data, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenRotation::Play() {
    float start = TweenSegments::Fit(m_tween.Values(), TweenRotationData::ValueCount)[0];
    // This is a reference to a vector that m_tween hands out: the pairs are built in place there
    // and moved into Play below.
    std::vector<TweenLerpData>& segments = m_tween.Segments();
    segments.reserve(m_data.size());
    for (const RotationData& d : m_data) {
        // 350 is played as -10, so that reaching 10 is a short turn forward.
        float from = start > 180.0f ? start - 360.0f : start;
        // A By turn adds to the angle it is played from: 350 by 20 turns 20 degrees, to 10.
        float to = d.m_tween.m_tweenType == TweenType::By ? from + d.m_rotation : d.m_rotation;
        segments.emplace_back(from, to, d.m_tween);
        // The next pass folds this end angle as well: after a To of 270 the next segment starts at
        // -90, so a following To of 0 turns 90 degrees forward instead of 270 back.
        start = to;
    }
    m_tween.Play(std::move(segments), m_loop);
}

} // namespace Talvero
