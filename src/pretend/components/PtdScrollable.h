#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/ISwipeContainer.h"
#include "pretend/components/ScrollableCell.h"
#include "ui/CGestureHandler.h"
#include "ui/CScrollable.h"
#include "ui/SwipeEventData.h"

namespace Talvero {

// A strip of pretend objects scrolled by dragging the strip or any object in it. An object
// dragged out of the strip stops scrolling it until it is back under its old parent.
class PtdScrollable : public PtdComponentBase, public IUpdateableComponent, public ISwipeContainer {
  public:
    PtdScrollable();
    ~PtdScrollable() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    // What the strip's and the cells' drag listeners call.
    void OnBeginScroll(const SwipeEventData& ev) override;
    void OnScroll(const SwipeEventData& ev) override;
    void OnEndScroll(const SwipeEventData& ev) override;

    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }
    const CScrollable* Scroller() const { return m_scrollable ? &*m_scrollable : nullptr; }
    // Changes the limits, also of a strip that is already running.
    void SetLimit(Platform::Vec2 limit) {
        m_limit = limit;
        if (m_scrollable) m_scrollable->SetLimit(limit);
    }

    SwipeAxis m_axis = SwipeAxis::Horizontal;
    // Lowest and highest anchored position along the axis.
    Platform::Vec2 m_limit;

  private:
    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
    std::unique_ptr<CGestureHandler> m_gestureHandler;
    std::optional<CScrollable> m_scrollable;
};

} // namespace Talvero
