/*
 * Declares an alpha tween that is configured by a constructor or by Init and can be played
 * repeatedly. Its records and flip flag stay in the object, while the base holds the loop and the
 * running tween. Each Play builds its segments anew from the records.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Fades alpha through segments. With the flip flag a fade-out always starts fully opaque and a
// fade-in fully transparent.
class CTweenFade : public CTweenBase<TweenFadeData> {
  public:
    // A TargetType as fourth argument selects this overload, a number the one with a delay.
    CTweenFade(Platform::SceneObject* go, float alpha, float duration, TargetType type,
               bool shouldFlipOnStart = false);
    CTweenFade(Platform::SceneObject* go, float alpha, float duration, float delay = 0,
               Easing ease = Easing::Linear, TargetType type = TargetType::FadeGroup);
    CTweenFade(Platform::SceneObject* go, float alpha, float duration, LoopData loopData, float delay = 0,
               Easing ease = Easing::Linear, TargetType type = TargetType::FadeGroup);
    CTweenFade(TargetType type, Platform::SceneObject* go, const FadeData& fadeData);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> fadeData,
               bool shouldFlipOnStart = false);
    CTweenFade(TargetType type, Platform::SceneObject* go, std::vector<FadeData> fadeData,
               bool shouldFlipOnStart = false);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> fadeData,
               LoopData loopData, bool shouldFlipOnStart = false);

    // Replaces data, loop and flip flag.
    void Init(std::vector<FadeData> fadeData, LoopData loopData, bool flipOnStart);

    void Play() override;
    const std::vector<FadeData>& Data() const { return m_data; }
    bool ShouldFlipOnStart() const { return m_shouldFlipOnStart; }

  protected:
    // Read when Setup reserves room. If Init later brings a longer list, the next Play may
    // allocate unless Setup runs again.
    std::size_t SegmentCount() const override { return m_data.size(); }

  private:
    std::vector<FadeData> m_data;
    // When false, a fade starts from the alpha the target has when Play is called.
    bool m_shouldFlipOnStart = false;
};

} // namespace Talvero
