/*
 * Builds a scale tween from several argument shapes and plays it as a path. Each shorter
 * constructor reduces its arguments to a list of ScaleData and delegates towards the last one,
 * which fills the base and m_data; Play gives that list to PlayPath with a lambda that picks the
 * scale.
 */
#include "tween/CTweenScale.h"

#include "tween/TweenSegments.h"

namespace Talvero {

using TweenSegments::NameOf;

// The delay comes before the ease here but after it in ScaleData, so the two change places on the
// way.
CTweenScale::CTweenScale(std::string id, Platform::SceneObject* go, Platform::Vec2 scale, float duration,
                         float delay, Easing ease, TargetType type)
    : CTweenScale(std::move(id), type, go, {ScaleData(scale, duration, ease, delay)}) {}

CTweenScale::CTweenScale(Platform::SceneObject* go, Platform::Vec2 scale, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenScale(NameOf(go), type, go, {ScaleData(scale, duration, ease, delay)}) {}

// Of the shapes that take a plain scale and duration, this one alone carries a loop; the others
// end up with LoopData(), which plays once.
CTweenScale::CTweenScale(Platform::SceneObject* go, Platform::Vec2 scale, float duration, LoopData loop,
                         float delay, Easing ease, TargetType type)
    : CTweenScale(NameOf(go), type, go, {ScaleData(scale, duration, ease, delay)}, loop) {}

CTweenScale::CTweenScale(TargetType type, Platform::SceneObject* go, const ScaleData& data)
    : CTweenScale(NameOf(go), type, go, std::vector<ScaleData>{data}) {}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ScaleData> data)
    : CTweenScale(std::move(id), type, go, std::move(data), LoopData()) {}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ScaleData> data, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenScale::Play() {
    PlayPath(m_data, [](const ScaleData& d) { return d.m_scale; });
}

} // namespace Talvero
