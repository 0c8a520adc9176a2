#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdCanvas.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"

using namespace Talvero;
using Platform::SceneObject;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// The playroom fixture on a 1280 x 720 screen, played with the pointer: a floor, a box that can
// be dragged and falls onto the floor with its feet, a crate, a board to paint on and a brush.
struct Playroom {
    Platform::LogCapture log;
    Platform::Runtime rt;
    float dt;
    Vec2 finger;

    explicit Playroom(int fps) : rt(Options()), dt(1.0f / fps) {
        Platform::Input::Reset();
        EXPECT_TRUE(rt.LoadSceneNow("playroom"));
        Frame();
    }
    static Platform::RuntimeOptions Options() {
        Platform::RuntimeOptions o;
        o.assetsDir = std::string(BuildPaths::Fixtures()) + "/scenecontrol";
        o.screenSize = {1280, 720};
        return o;
    }
    void Frame() { rt.Step(dt); }
    SceneObject* Find(const std::string& path) { return rt.FindObject(path); }
    PtdObject& Obj(const std::string& path) { return *Find(path)->GetComponent<PtdObject>(); }
    Vec2 Pos(const std::string& path) { return Obj(path).RootTransform()->AnchoredPosition(); }

    // Presses at from and drags by offset in whole pixels (longer than the swipe threshold); the
    // object stays under the finger from the press on. The finger stays down.
    void Drag(Vec2 from, Vec2 offset) {
        const Vec2 dir = offset / offset.Length();
        Platform::Input::InjectPointerDown(from);
        Frame();
        Platform::Input::InjectPointerMove(from + dir * 20.0f);
        Frame();
        const Vec2 lead(std::round(dir.x * 80.0f), std::round(dir.y * 80.0f));
        finger = from + lead;
        Platform::Input::InjectPointerMove(finger);
        Frame();
        const Vec2 rest = offset - lead;
        const int steps = std::max(1, static_cast<int>(std::ceil(rest.Length() / 40.0f)));
        for (int i = 1; i <= steps; ++i) {
            finger = from + lead + Vec2(std::round(rest.x * i / steps), std::round(rest.y * i / steps));
            Platform::Input::InjectPointerMove(finger);
            Frame();
        }
    }
    void Release() {
        Platform::Input::InjectPointerUp(finger);
        Frame();
    }
};

Strings Children(const SceneObject* parent) {
    Strings out;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        out.push_back(parent->Child(i)->Name());
    return out;
}

} // namespace

// The box is lifted with the finger and let go in mid-air: it falls with gravity added once per
// frame, lands on the floor with its feet, and is then drawn in front of the crate it fell
// below. The same drop at 30 frames per second gains speed half as fast.
TEST(Playroom, ABoxLetGoInMidAirFallsLandsAndComesToTheFront) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        Playroom p(fps);
        ASSERT_EQ(p.log.Count(Platform::LogLevel::Error), 0);
        SceneObject* layers = p.Find("Canvas/Layers");
        ASSERT_EQ(Children(layers), (Strings{"Box", "Crate"}));
        PtdObject& box = p.Obj("Canvas/Layers/Box");
        auto* g = box.Owner()->GetComponent<PtdGravityable>();
        // The feet: the lowest fifth of the box.
        ASSERT_NE(g->GroundArea(), box.RootTransform());
        EXPECT_EQ(g->GroundArea()->Owner()->Name(), "feet");
        EXPECT_FLOAT_EQ(g->GroundBound().y, -140);
        EXPECT_FLOAT_EQ(g->GroundBound().height, 20);

        p.Drag({640, 260}, {0, 200});
        EXPECT_EQ(box.Owner()->Parent(), p.Find("Canvas/Main"));
        EXPECT_FLOAT_EQ(p.Pos("Canvas/Main/Box").y, 100);
        EXPECT_FALSE(g->ShouldFall());

        // Let go: the fall starts in the same frame.
        p.Release();
        EXPECT_TRUE(box.IsInAction());
        EXPECT_TRUE(g->ShouldFall());
        EXPECT_FLOAT_EQ(g->Speed(), 180);
        const float releasedAt = p.Pos("Canvas/Main/Box").y;
        EXPECT_NEAR(releasedAt, 100 - 180 * p.dt, 0.001);

        // A fifth of a second later: 12 more steps at 60, 6 at 30.
        for (int i = 0; i < fps / 5; ++i)
            p.Frame();
        EXPECT_FLOAT_EQ(g->Speed(), 180 + 60.0f * (fps / 5));
        EXPECT_NEAR(releasedAt - p.Pos("Canvas/Main/Box").y, fps == 60 ? 114 : 78, 0.01);

        int frames = 0;
        while (box.IsInAction() && frames < 600) {
            p.Frame();
            ++frames;
        }
        ASSERT_FALSE(box.IsInAction());
        EXPECT_TRUE(p.Obj("Canvas/Main/Floor").Owner()->GetComponent<PtdGroundable>()->IsGrounded(*g));
        // Its feet rest on the floor, whose top is at -280.
        const float y = p.Pos("Canvas/Layers/Box").y;
        EXPECT_LE(y - 50, -280);
        EXPECT_GE(y - 30, -280);
        EXPECT_EQ(Children(layers), (Strings{"Crate", "Box"}));
    }
}

// Dragging the brush over the board paints with its tip; the four stamps of the board are used
// over and over; once the brush is put down it paints no more.
TEST(Playroom, TheBrushPaintsWhileItIsDragged) {
    Playroom p(60);
    PtdCanvas& board = *p.Find("Canvas/Main/Board")->GetComponent<PtdCanvas>();
    ASSERT_EQ(board.Renderers().size(), 4u);
    // The brush's tip starts at (940, 480), right of the board (140 to 540 across, 410 to 610 up).
    p.Drag({940, 510}, {-600, 0});
    const Vec2 tip = p.Find("Canvas/Main/Brush/Tip")->Rect().WorldPosition();
    EXPECT_FLOAT_EQ(tip.x, 940 - 600);
    int shown = 0;
    for (Platform::Image* stamp : board.Renderers()) {
        if (!stamp->Owner()->ActiveSelf()) continue;
        ++shown;
        const Vec2 at = stamp->Rect().WorldPosition();
        EXPECT_FLOAT_EQ(at.y, 480);
        EXPECT_GE(at.x, 140 - 5);
        EXPECT_LE(at.x, 540 + 5);
        EXPECT_EQ(stamp->GetColor(), Platform::Color(0, 0, 1, 1));
        EXPECT_EQ(stamp->Rect().Size(), Vec2(12, 12));
    }
    EXPECT_EQ(shown, 4);
    const Vec2 last =
        board.Renderers()[static_cast<size_t>((board.CurrentIndex() + 3) % 4)]->Rect().WorldPosition();
    EXPECT_FLOAT_EQ(last.x, tip.x);

    p.Release();
    const int index = board.CurrentIndex();
    p.Obj("Canvas/Main/Brush").RootTransform()->SetAnchoredPosition({-250, 150});
    p.Frame();
    EXPECT_EQ(board.CurrentIndex(), index);
}
