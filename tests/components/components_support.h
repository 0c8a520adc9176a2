#pragma once
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "support/ear_support.h"
#include "support/files_support.h"

namespace ComponentsTest {

// Fixed frame time: a power of two, so durations of whole frames add up exactly.
inline constexpr float kDt = 1.0f / 16.0f;

using TestSupport::Heard;
using TestSupport::HeardCount;

// One run of the app on the fixture assets under tests/fixtures/components: the boot scene starts
// the engine with the persisters, then a scene is entered. Restart ends the app and starts it
// again on the same save folder.
struct Stage {
    TestSupport::TempFolder data{"components"};
    Platform::LogCapture log;
    std::unique_ptr<Platform::Runtime> rt;

    explicit Stage(const std::string& scene);
    ~Stage();
    void Restart(const std::string& scene);
    void Enter(const std::string& scene);
    // Saves the scene and enters another through the game controller.
    void Leave(const std::string& scene);
    void Frames(int n = 1);
    // Broadcast by the test, outside any pretend object.
    void Send(const std::string& eventId, const std::string& senderId = "test");
    // A finger down and up on a screen point, a frame each.
    void Tap(Platform::Vec2 screen);
    // On the centre of an object under Main.
    void TapOn(const std::string& pathFromMain);
    // A finger put down on an object under Main, moved past the drag and swipe thresholds, then on
    // by offset (screen pixels) and lifted: what it drags moves by exactly offset.
    void Drag(const std::string& pathFromMain, Platform::Vec2 offset);

    Talvero::PtdGameController* Controller();
    Platform::SceneObject* Find(const std::string& pathFromMain);
    template <class T> T* Get(const std::string& pathFromMain) {
        Platform::SceneObject* o = Find(pathFromMain);
        return o ? o->GetComponent<T>() : nullptr;
    }
    Platform::Vec2 Pos(const std::string& pathFromMain) {
        return Find(pathFromMain)->Rect().AnchoredPosition();
    }
    // The resource name of the sprite an image under Main shows; empty without one.
    std::string SpriteOf(const std::string& pathFromMain);

  private:
    void Boot(const std::string& scene);
};

} // namespace ComponentsTest
