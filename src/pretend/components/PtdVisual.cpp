#include "pretend/components/PtdVisual.h"

#include <string_view>

#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdVisual);

void PtdVisual::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_visualEvs", m_visualEvs);
}

bool PtdVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const VisualEv& receiver : m_visualEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        Show(receiver);
        return true;
    }
    return false;
}

void PtdVisual::Show(const VisualEv& receiver) {
    if (!Owner()) return;
    CTweenChainer& tweener = Owner()->Tweener();
    // Local: a done event raised below may bring a nested event back to this component.
    std::vector<std::string_view> toPlay;
    for (const TweenableData& data : receiver.m_data) {
        if (data.m_tweenId.empty()) continue;
        if (data.m_shouldStop) {
            tweener.StopTween(data.m_tweenId);
            BroadcastEvent(receiver.m_onDoneTweenEv);
        } else if (!tweener.IsTweenPlaying(data.m_tweenId)) {
            toPlay.push_back(data.m_tweenId);
        }
    }
    if (toPlay.empty()) return;
    // The receiver lives in the editor data for as long as the component.
    const TweenSenderEv* done = &receiver.m_onDoneTweenEv;
    tweener.PlayExistingTween(toPlay, [this, done] { BroadcastEvent(*done); });
}

} // namespace Talvero
