#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentActive.h"
#include "ui/CScrollable.h"

namespace Platform {
class Image;
}

namespace Talvero {

struct SwipeEventData;

// A scrollable strip of pictures from a resources folder, one cell each (the reference and its
// copies); a tap on a cell raises an event named after its picture.
class PtdSelection : public PtdComponentActive, public IUpdateableComponent {
  public:
    // Taps farther than this from every cell (in the strip's units) choose nothing.
    static constexpr float MaxTapDistance = 200;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    // The cells by picture name, in folder order.
    const std::vector<std::pair<std::string, Platform::Image*>>& Items() const { return m_items; }

    SwipeAxis m_axis = SwipeAxis::Horizontal;
    Platform::Vec2 m_limit;
    Platform::Image* m_reference = nullptr;
    std::string m_spriteFolder;
    float m_maxSize = 0;
    bool m_hasSelectedEv = false;
    std::string m_senderId;

  private:
    void BuildCells();
    void OnTap(Platform::Vec2 screenPos);

    std::vector<std::pair<std::string, Platform::Image*>> m_items;
    std::optional<CScrollable> m_scrollable;
};

} // namespace Talvero
