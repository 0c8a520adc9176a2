#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Turns about the screen axis, in degrees. The start is read as whole degrees in [0, 360) and
// taken as a negative angle above 180, so that 350 to 10 turns 20 degrees forward.
class CTweenRotation : public CTweenBase<TweenRotationData> {
  public:
    CTweenRotation(TargetType type, Platform::SceneObject* go, const RotationData& data);
    CTweenRotation(Platform::SceneObject* go, float rotation, float duration, Easing ease = Easing::Linear,
                   TargetType type = TargetType::UiRect);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go, const RotationData& data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                   std::vector<RotationData> data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go, std::vector<RotationData> data,
                   LoopData loop);

    void Play() override;
    const std::vector<RotationData>& Data() const { return m_data; }

  protected:
    std::size_t SegmentCount() const override { return m_data.size(); }

  private:
    std::vector<RotationData> m_data;
};

} // namespace Talvero
