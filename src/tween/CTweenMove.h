#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Moves the anchored position through a path of segments.
class CTweenMove : public CTweenBase<TweenMoveData> {
  public:
    CTweenMove(std::string id, Platform::SceneObject* go, Platform::Vec2 pos, float duration,
               Easing ease = Easing::Linear, TargetType type = TargetType::UiRect);
    // The duration drawn from a range.
    CTweenMove(Platform::SceneObject* go, Platform::Vec2 pos, const RangeData& range,
               Easing ease = Easing::Linear, TargetType type = TargetType::UiRect);
    CTweenMove(Platform::SceneObject* go, Platform::Vec2 pos, float duration, Easing ease = Easing::Linear,
               TargetType type = TargetType::UiRect);
    CTweenMove(Platform::SceneObject* go, std::vector<MoveData> moves, TargetType type = TargetType::UiRect);
    CTweenMove(TargetType type, Platform::SceneObject* go, const MoveData& moveData);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject* go, std::vector<MoveData> moveData);
    CTweenMove(std::string id, TargetType type, Platform::SceneObject* go, std::vector<MoveData> moveData,
               LoopData loop);

    void Play() override;
    const std::vector<MoveData>& Data() const { return m_data; }
    // One move instead of the path, for the next play (a tween kept and replayed to new places).
    void SetMove(const MoveData& move) { m_data.assign(1, move); }

  protected:
    std::size_t SegmentCount() const override { return m_data.size(); }

  private:
    std::vector<MoveData> m_data;
};

} // namespace Talvero
