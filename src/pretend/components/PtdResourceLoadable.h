#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"

namespace Platform {
class Image;
}

namespace Talvero {

// Shows a picture loaded by name from the resources folder: the receiver's event id is a prefix,
// the rest of the sender's event id names the picture in m_folderName, after m_fileNamePrefix.
class PtdResourceLoadable : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_onShouldLoadSpriteEv;
    // The component's own image when left empty.
    Platform::Image* m_targetImage = nullptr;
    std::string m_folderName;
    std::string m_fileNamePrefix;
    float m_nativeSizeRatio = 0;

  private:
    void Load(const std::string& name);
};

} // namespace Talvero
