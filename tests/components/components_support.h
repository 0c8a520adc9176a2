#pragma once
#include <string>

#include "platform/Math.h"
#include "support/app_support.h"
#include "support/ear_support.h"
#include "support/files_support.h"

namespace ComponentsTest {

// Fixed frame time: a power of two, so durations of whole frames add up exactly.
inline constexpr float kDt = 1.0f / 16.0f;

using TestSupport::Heard;
using TestSupport::HeardCount;

// The app on the fixture assets under tests/fixtures/components: the boot scene starts the engine
// with the persisters, then a scene is entered. Restart ends the app and starts it again on the
// same save folder.
struct Stage : TestSupport::FixtureApp {
    explicit Stage(const std::string& scene) : FixtureApp("components", kDt) { Enter(scene); }
    void Restart(const std::string& scene) {
        FixtureApp::Restart();
        Enter(scene);
    }
    // A finger down and up on a screen point, a frame each.
    void Tap(Platform::Vec2 screen);
    // On the centre of an object under Main.
    void TapOn(const std::string& pathFromMain);
    // A finger put down on an object under Main, moved past the drag and swipe thresholds, then on
    // by offset (screen pixels) and lifted: what it drags moves by exactly offset.
    void Drag(const std::string& pathFromMain, Platform::Vec2 offset);

    Platform::Vec2 Pos(const std::string& pathFromMain) {
        return Find(pathFromMain)->Rect().AnchoredPosition();
    }
    // The resource name of the sprite an image under Main shows; empty without one.
    std::string SpriteOf(const std::string& pathFromMain);
};

} // namespace ComponentsTest
