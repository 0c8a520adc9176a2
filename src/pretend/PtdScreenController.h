#pragma once
#include "core/ISceneController.h"
#include "platform/Canvas.h"
#include "platform/Script.h"

namespace Platform {
class Mask;
}

namespace Talvero {

// Adapts the scene's main canvas to very wide screens (wider than twice their height) and
// switches on the mask that clips the scene to its frame.
class PtdScreenController : public Platform::Script, public ISceneController {
  public:
    // Screens wider than this ratio take the wide-screen match mode.
    static constexpr float m_wideRatio = 2.0f;

    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(ISceneStarter& sceneStarter) override;
    void StartSceneController(ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    Platform::CanvasScaler* m_mainCanvasScaler = nullptr;
    Platform::ScreenMatchMode m_screenModeIphoneX = Platform::ScreenMatchMode::Expand;
    Platform::Mask* m_mainMask = nullptr;
};

} // namespace Talvero
