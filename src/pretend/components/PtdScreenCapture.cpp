/*
 * Starts a screen capture routine when an event matches one of m_captureEvs. The first match ends
 * the search, so one event starts at most one capture.
 */
#include "pretend/components/PtdScreenCapture.h"

#include "native/CAndroidCamera.h"
#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdScreenCapture);

void PtdScreenCapture::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_captureEvs", m_captureEvs);
    v.Field("m_fileName", m_fileName);
}

bool PtdScreenCapture::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const ScreenCaptureEv& receiver : m_captureEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        CAndroidCamera camera(m_fileName);
        StartRoutine(camera.CaptureScreen());
        // Handled means that the capture was started; its outcome is not checked here.
        return true;
    }
    return false;
}

} // namespace Talvero
