/*
 * Changes the sprite of an image according to the id of an event. OnReceiveEvent stops at the
 * first matching receiver, cuts that receiver's id off the front of the sender's and gives the
 * rest to Load, which builds the path and fetches the sprite. Without a target image, matching
 * events still count as handled but load nothing.
 */
#include "pretend/components/PtdResourceLoadable.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdResourceLoadable);

void PtdResourceLoadable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onShouldLoadSpriteEv", m_onShouldLoadSpriteEv);
    v.Field("m_targetImage", m_targetImage);
    v.Field("m_folderName", m_folderName);
    v.Field("m_fileNamePrefix", m_fileNamePrefix);
    v.Field("m_nativeSizeRatio", m_nativeSizeRatio);
}

void PtdResourceLoadable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_targetImage) m_targetImage = GetComponent<Platform::Image>();
    if (!m_targetImage)
        Platform::Log::Warning("ptd resource loadable on " + Name() + " has no image to show in");
}

bool PtdResourceLoadable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_onShouldLoadSpriteEv) {
        if (!receiver.Matches(ev, scope)) continue;
        // substr throws when its start lies beyond the end of the string, so a shorter sender id
        // has to stop here. Equal lengths pass and give Load an empty name.
        if (ev.m_eventId.size() < receiver.m_eventId.size()) {
            Platform::Log::Warning("ptd resource loadable on " + Name() + ": the event " + ev.m_eventId +
                                   " is shorter than its prefix " + receiver.m_eventId);
            return true;
        }
        // With the receiver id "show_" and the sender id "show_cat", the first five characters are
        // dropped and Load gets "cat".
        Load(ev.m_eventId.substr(receiver.m_eventId.size()));
        return true;
    }
    return false;
}

void PtdResourceLoadable::Load(const std::string& name) {
    if (!m_targetImage) return;
    const std::string path = m_folderName + "/" + m_fileNamePrefix + name;
    Platform::Sprite* sprite = Platform::Runtime::Current().GetResources().LoadSprite(path);
    if (!sprite) {
        // The image keeps what it showed rather than going blank.
        Platform::Log::Warning("ptd resource loadable on " + Name() + " finds no picture " + path);
        return;
    }
    m_targetImage->SetSprite(sprite);
    // The native size comes first so that the ratio applies to the new sprite and not to an
    // already scaled rect, which would shrink or grow with each load. At a ratio of 0.5 a 200 by
    // 100 picture ends up 100 by 50; a ratio of 0 or less keeps the native size.
    m_targetImage->SetNativeSize();
    if (m_nativeSizeRatio > 0)
        UiRectExtensions::SetSize(m_targetImage->Rect(), m_targetImage->Rect().Size() * m_nativeSizeRatio);
}

} // namespace Talvero
