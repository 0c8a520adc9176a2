/*
 * Puts a question between an incoming event and the event it leads to. A matching ask shows the
 * alert and returns at once; the answer comes later through the bound callbacks, which broadcast
 * the yes or the no event. Without an alert the yes event goes out directly.
 */
#include "pretend/components/PtdAskAlert.h"

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "ui/UIAlert.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAskAlert);

void PtdAskAlert::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_askEv", m_askEv);
    v.Field("m_alert", m_alert);
    v.Field("m_title", m_title);
    v.Field("m_desc", m_desc);
    v.Field("m_yesEv", m_yesEv);
    v.Field("m_noEv", m_noEv);
}

void PtdAskAlert::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_alert) {
        Platform::Log::Error("ask alert " + SceneObj()->Path() +
                             ": no alert set; the yes event goes out unasked");
        return;
    }
    // Prepares the alert once here, ahead of any Show from OnReceiveEvent.
    m_alert->InitAlert();
}

bool PtdAskAlert::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_askEv.Matches(ev, scope)) return false;
    if (!m_alert) {
        BroadcastEvent(m_yesEv);
        return true;
    }
    // A second ask while the question shows changes nothing.
    if (m_alert->IsShowing()) return true;
    m_alert->Show(true).SetTitle(m_title).SetDescription(m_desc);
    // Both callbacks capture this, so the component must still exist when the answer arrives.
    m_alert->BindYes([this] { BroadcastEvent(m_yesEv); });
    m_alert->BindNo([this] {
        if (m_noEv.IsSendable()) BroadcastEvent(m_noEv);
    });
    // Handled means that the question was put, not that it was answered.
    return true;
}

} // namespace Talvero
