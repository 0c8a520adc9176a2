/*
 * Declares the scale tween: a list of target scales fixed at construction, which Play runs and
 * SegmentCount reports to the base.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Scales the local scale (x, y) through segments.
class CTweenScale : public CTweenBase<TweenScaleData> {
  public:
    CTweenScale(std::string id, Platform::SceneObject* go, Platform::Vec2 scale, float duration,
                float delay = 0, Easing ease = Easing::Linear, TargetType type = TargetType::UiRect);
    CTweenScale(Platform::SceneObject* go, Platform::Vec2 scale, float duration, float delay = 0,
                Easing ease = Easing::Linear, TargetType type = TargetType::UiRect);
    // LoopData's constructor from int is explicit, so a bare number as the fourth argument selects
    // the overload above and means a delay; repeating needs LoopData(n) written out.
    CTweenScale(Platform::SceneObject* go, Platform::Vec2 scale, float duration, LoopData loop,
                float delay = 0, Easing ease = Easing::Linear, TargetType type = TargetType::UiRect);
    CTweenScale(TargetType type, Platform::SceneObject* go, const ScaleData& data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ScaleData> data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ScaleData> data,
                LoopData loop);

    void Play() override;
    const std::vector<ScaleData>& Data() const { return m_data; }

  protected:
    std::size_t SegmentCount() const override { return m_data.size(); }

  private:
    // Play reads it and leaves it in place, so the tween can be played again.
    std::vector<ScaleData> m_data;
};

} // namespace Talvero
