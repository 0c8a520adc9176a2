/*
 * Drives the component scenes by injected pointer input. Each press, move and release is followed
 * by a frame, so the components meet them one at a time; objects are looked up by their path under
 * Main.
 */
#include "components_support.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"

namespace ComponentsTest {

using TestSupport::Ear;
PLATFORM_REGISTER_SCRIPT(Ear);

void Stage::Tap(Platform::Vec2 screen) {
    Platform::Input::InjectPointerDown(screen);
    Frames();
    Platform::Input::InjectPointerUp(screen);
    Frames();
}

void Stage::TapOn(const std::string& pathFromMain) {
    Tap(Find(pathFromMain)->Rect().WorldPosition());
}

void Stage::Drag(const std::string& pathFromMain, Platform::Vec2 offset) {
    const Platform::Vec2 from = Find(pathFromMain)->Rect().WorldPosition();
    const float length = offset.Length();
    // Without an offset the finger still makes its first moves, to the right, and nothing is
    // divided by zero.
    const Platform::Vec2 dir = length > 0 ? offset / length : Platform::Vec2(1, 0);
    Platform::Input::InjectPointerDown(from);
    Frames();
    Platform::Input::InjectPointerMove(from + dir * 20.0f);
    Frames();
    const Platform::Vec2 base(std::round(from.x + dir.x * 80.0f), std::round(from.y + dir.y * 80.0f));
    Platform::Input::InjectPointerMove(base);
    Frames();
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 40.0f)));
    Platform::Vec2 at = base;
    for (int i = 1; i <= steps; ++i) {
        // Each point is counted from base, so rounding does not add up and the last is base plus
        // the rounded offset. An offset of (100, 0) takes 3 steps: 33, 67, 100.
        at = base + Platform::Vec2(std::round(offset.x * i / steps), std::round(offset.y * i / steps));
        Platform::Input::InjectPointerMove(at);
        Frames();
    }
    Platform::Input::InjectPointerUp(at);
    Frames();
}

std::string Stage::SpriteOf(const std::string& pathFromMain) {
    auto* image = Get<Platform::Image>(pathFromMain);
    return image && image->GetSprite() ? image->GetSprite()->Path() : std::string();
}

} // namespace ComponentsTest
