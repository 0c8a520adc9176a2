#pragma once
#include <string>

#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class UIAlert;

// Puts a yes/no question on its receiver and raises the yes or the no event with the answer, so
// a step that cannot be undone (leaving a task half done) waits for a second, deliberate tap.
class PtdAskAlert : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    BaseReceiverEv m_askEv;
    UIAlert* m_alert = nullptr;
    std::string m_title;
    std::string m_desc;
    BaseSenderEv m_yesEv;
    // Not raised when empty.
    BaseSenderEv m_noEv;
};

} // namespace Talvero
