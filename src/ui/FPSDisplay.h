#pragma once
#include "platform/Input.h"
#include "platform/Script.h"

namespace Platform {
class Runtime;
class Text;
} // namespace Platform

namespace Talvero {

// Frame time and frames per second in the top-left corner of the screen, switched on and off
// with a key. It draws into a text element on its own object, which sits under a canvas of its
// own without scaling, so that its units are screen pixels.
class FPSDisplay : public Platform::Script {
  public:
    void Awake() override;
    void Update(float dt) override;

    // A kept overlay for the window: off until the key is pressed.
    static FPSDisplay& CreateOverlay(Platform::Runtime& runtime);

    float DeltaTime() const { return deltaTime; }
    bool Shown() const { return m_shown; }
    void SetShown(bool shown);

    Platform::KeyCode m_toggleKey = Platform::KeyCode::F3;

  private:
    void Layout();

    // Smoothed frame time in seconds.
    float deltaTime = 0;
    bool m_shown = false;
    Platform::Text* m_text = nullptr;
};

} // namespace Talvero
