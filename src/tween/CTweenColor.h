/*
 * Declares a colour tween that keeps its own list of records and turns it into fresh segments on
 * each Play, so one object can be replayed.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Tints through colour segments (r, g, b, a); By adds to all four channels.
class CTweenColor : public CTweenBase<TweenColorData> {
  public:
    CTweenColor(Platform::SceneObject* go, Platform::Color color, float duration, float delay = 0,
                Easing ease = Easing::Linear, TargetType type = TargetType::Image);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ColorData> data);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ColorData> data,
                LoopData loop);

    void Play() override;
    const std::vector<ColorData>& Data() const { return m_data; }

  protected:
    // PlayPath builds one segment per record, so Setup reserves exactly this many.
    std::size_t SegmentCount() const override { return m_data.size(); }

  private:
    // Play only reads the records and leaves them intact.
    std::vector<ColorData> m_data;
};

} // namespace Talvero
