#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/components/CImageCopies.h"

namespace Platform {
class Image;
class UiRect;
} // namespace Platform

namespace Talvero {

// Shows copies of a picture on events, one more each time (the event id names the picture), and
// takes back the last one shown on undo. All copies are made at start.
class PtdCloneable : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int ShownCount() const { return static_cast<int>(m_released.size()); }

    Platform::Image* m_reference = nullptr;
    Platform::UiRect* m_cloneArea = nullptr;
    std::vector<std::string> m_spriteFolders;
    int m_maxCount = 0;
    std::vector<BaseReceiverEv> m_cloneEvs;
    std::vector<BaseReceiverEv> m_undoEvs;
    bool m_hasClonedEv = false;
    BaseSenderEv m_clonedEv;
    bool m_hasUndoneEv = false;
    BaseSenderEv m_undoneEv;
    float m_maxSize = 0;

  private:
    void Show(const std::string& spriteName);

    CSpriteCollection m_sprites;
    std::vector<Platform::Image*> m_items;
    std::vector<Platform::Image*> m_released;
};

} // namespace Talvero
