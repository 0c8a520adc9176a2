/*
 * Enables the mask and picks the canvas match mode once, while the scene initialises; later
 * changes of screen size are not followed.
 */
#include "pretend/PtdScreenController.h"

#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdScreenController);

void PtdScreenController::Fields(Platform::FieldVisitor& v) {
    v.Field("m_mainCanvasScaler", m_mainCanvasScaler);
    v.Field("m_screenModeIphoneX", m_screenModeIphoneX);
    v.Field("m_mainMask", m_mainMask);
}

void PtdScreenController::InitSceneController(ISceneStarter&) {
    if (m_mainMask) m_mainMask->SetEnabled(true);
    Platform::Runtime* rt = Platform::Runtime::CurrentOrNull();
    if (!rt) return;
    Platform::Vec2 screen = rt->ScreenSize();
    // The height test comes first to avoid dividing by zero. The limit itself does not count as
    // wide: 2000 by 1000 returns here, 2200 by 1000 goes on.
    if (screen.y <= 0 || screen.x / screen.y <= m_wideRatio) return;
    if (!m_mainCanvasScaler) {
        Platform::Log::Warning(
            "ptd screen controller has no canvas scaler, the wide screen keeps its match mode");
        return;
    }
    m_mainCanvasScaler->SetMatchMode(m_screenModeIphoneX);
}

} // namespace Talvero
