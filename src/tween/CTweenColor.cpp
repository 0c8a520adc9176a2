/*
 * Sets up colour tweens and starts them. The shorter constructors end in the one that takes a
 * loop, and Play passes the records to PlayPath, which begins at the colour the target has at that
 * moment.
 */
#include "tween/CTweenColor.h"

#include "tween/TweenSegments.h"

namespace Talvero {

// Makes a single To record and takes the id from NameOf.
CTweenColor::CTweenColor(Platform::SceneObject* go, Platform::Color color, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenColor(TweenSegments::NameOf(go), type, go,
                  {ColorData(color, TweenData(TweenType::To, ease, TimeData(duration, delay)))}) {}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ColorData> data)
    : CTweenColor(std::move(id), type, go, std::move(data), LoopData()) {}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ColorData> data, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {}

void CTweenColor::Play() {
    PlayPath(m_data, [](const ColorData& d) { return d.m_color; });
}

} // namespace Talvero
