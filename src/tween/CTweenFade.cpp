/*
 * Builds fade tweens and starts them. The constructors all end in the one that takes id, records,
 * loop and flip flag. Play can first force the alpha to an extreme, then lets PlayPath build the
 * segments from whatever alpha the target has by then.
 */
#include "tween/CTweenFade.h"

#include "tween/TweenSegments.h"

namespace Talvero {

using TweenSegments::NameOf;

CTweenFade::CTweenFade(Platform::SceneObject* go, float alpha, float duration, TargetType type,
                       bool shouldFlipOnStart)
    : CTweenFade(NameOf(go), type, go, {FadeData(alpha, duration)}, LoopData(), shouldFlipOnStart) {}

CTweenFade::CTweenFade(Platform::SceneObject* go, float alpha, float duration, float delay, Easing ease,
                       TargetType type)
    : CTweenFade(NameOf(go), type, go, {FadeData(alpha, duration, ease, delay)}, LoopData(), false) {}

CTweenFade::CTweenFade(Platform::SceneObject* go, float alpha, float duration, LoopData loopData, float delay,
                       Easing ease, TargetType type)
    : CTweenFade(NameOf(go), type, go, {FadeData(alpha, duration, ease, delay)}, loopData, false) {}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject* go, const FadeData& fadeData)
    : CTweenFade(NameOf(go), type, go, std::vector<FadeData>{fadeData}, LoopData(), false) {}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<FadeData> fadeData, bool shouldFlipOnStart)
    : CTweenFade(std::move(id), type, go, std::move(fadeData), LoopData(), shouldFlipOnStart) {}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject* go, std::vector<FadeData> fadeData,
                       bool shouldFlipOnStart)
    : CTweenFade(NameOf(go), type, go, std::move(fadeData), LoopData(), shouldFlipOnStart) {}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<FadeData> fadeData, LoopData loopData, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, go, loopData), m_data(std::move(fadeData)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

// A play under way keeps its old segments; the new values count from the next Play.
void CTweenFade::Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart) {
    m_data = std::move(fadeData);
    m_loop = loopData;
    m_shouldFlipOnStart = flipOnStart;
}

void CTweenFade::Play() {
    // Must come before PlayPath, which reads the current alpha as its start. The last record
    // decides: alphas {0.5, 0} end below 1, so the fade starts at 1; {0.5, 1} starts at 0. The
    // jump happens at once, even if the first record has a delay. The empty check guards back().
    if (m_shouldFlipOnStart && !m_data.empty())
        m_tween.SetValues(TweenValues{m_data.back().m_alpha < 1.0f ? 1.0f : 0.0f});
    PlayPath(m_data, [](const FadeData& d) { return d.m_alpha; });
}

} // namespace Talvero
