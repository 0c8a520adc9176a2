#pragma once
#include <vector>

#include "platform/Math.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Platform {
class Image;
class UiRect;
} // namespace Platform

namespace Talvero {

// Leaves a stamp where the child taps its object; flush events take every stamp away again.
// Stamps are reused; a new one is made only when every stamp is placed.
class PtdRenderer : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // Places a stamp at the screen position p (when active).
    void OnTap(Platform::Vec2 p);
    // Hides every placed stamp and makes it free again.
    void Flush();

    const std::vector<Platform::Image*>& FreeStamps() const { return m_renderers; }
    const std::vector<Platform::Image*>& PlacedStamps() const { return m_showings; }

    // Editor data.
    Platform::Image* m_reference = nullptr;
    Platform::UiRect* m_parentArea = nullptr;
    std::vector<RendererEv> m_flushEvs;
    bool m_hasRenderedEv = false;
    BaseSenderEv m_onRenderedEv;

  private:
    std::vector<Platform::Image*> m_renderers;
    std::vector<Platform::Image*> m_showings;
};

} // namespace Talvero
