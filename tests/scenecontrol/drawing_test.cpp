#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/UiRect.h"
#include "pretend/PtdDrawingController.h"
#include "pretend/ReceiverEvents.h"
#include "pretend/components/PtdCanvas.h"
#include "pretend/components/PtdDrawer.h"
#include "pretend/components/PtdRenderer.h"
#include "scenecontrol_support.h"

using namespace Talvero;
using namespace SceneControlTest;
using Platform::Image;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

const Platform::Color kRed{1, 0, 0, 1};

// A board with a 400 x 300 paper and a dot image as the stamp template, and a brush whose tip is
// a 10 x 10 child. The screen's centre is at (640, 360).
struct Paint {
    Scene s;
    PtdCanvas* canvas;
    PtdObject* brush;

    Paint(int capacity, bool recycle) {
        PtdObject& board = s.Obj("Board", {0, 0}, {500, 400});
        canvas = &board.Owner()->AddComponent<PtdCanvas>();
        canvas->m_canvasArea = &s.Area("Paper", board.Owner(), {0, 0}, {400, 300});
        SceneObject* dot = s.Area("Dot", board.Owner(), {120, 90}, {4, 4}).Owner();
        canvas->m_reference = &dot->AddComponent<Image>();
        canvas->m_size = {20, 20};
        canvas->m_maxCapacity = capacity;
        canvas->m_isRecycleable = recycle;

        brush = &s.Obj("Brush", {0, 0}, {30, 60});
        auto& drawer = brush->Owner()->AddComponent<PtdDrawer>();
        drawer.m_drawArea = &s.Area("Tip", brush->Owner(), {0, -30}, {10, 10});
        drawer.m_color = kRed;
        s.Start();
    }
    // Moves the brush so that its tip is at the screen point p.
    void TipTo(Vec2 p) { brush->RootTransform()->SetAnchoredPosition(p - Vec2(640, 360) + Vec2(0, 30)); }
    Vec2 StampAt(size_t i) const { return canvas->Renderers()[i]->Rect().WorldPosition(); }
    bool Shown(size_t i) const { return canvas->Renderers()[i]->Owner()->ActiveSelf(); }
};

} // namespace

TEST(Canvas, StampsAreMadeOnceUnderThePaperAndHidden) {
    Paint p(3, false);
    const auto& stamps = p.canvas->Renderers();
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps[0], p.canvas->m_reference);
    SceneObject* paper = p.canvas->m_canvasArea->Owner();
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_EQ(stamps[i]->Owner()->Name(), "Dot");
        EXPECT_EQ(stamps[i]->Owner()->Parent(), paper);
        EXPECT_FALSE(p.Shown(i));
        // At the board's centre, where anchored (0, 0) put them before they moved.
        EXPECT_EQ(p.StampAt(i), Vec2(640, 360));
    }
    EXPECT_EQ(paper->ChildCount(), 3u);
}

// Four strokes on a canvas of three stamps: without recycling the third stamp keeps moving, with
// recycling the fourth stroke takes the first stamp again.
TEST(Canvas, AFullCanvasMovesItsLastStampOrStartsAgain) {
    const Vec2 strokes[] = {{600, 300}, {620, 310}, {640, 320}, {660, 330}};
    struct Case {
        bool recycle;
        Vec2 expected[3];
        int nextIndex;
    };
    const Case cases[] = {{false, {strokes[0], strokes[1], strokes[3]}, 3},
                          {true, {strokes[3], strokes[1], strokes[2]}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recycle);
        Paint p(3, c.recycle);
        p.s.controller->BeginComponentInteraction(*p.brush);
        for (Vec2 at : strokes) {
            p.TipTo(at);
            p.s.Frame();
        }
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(p.StampAt(i), c.expected[i]) << i;
            EXPECT_TRUE(p.Shown(i)) << i;
            EXPECT_EQ(p.canvas->Renderers()[i]->Rect().Size(), Vec2(20, 20));
            EXPECT_EQ(p.canvas->Renderers()[i]->GetColor(), kRed);
        }
        EXPECT_EQ(p.canvas->CurrentIndex(), c.nextIndex);
        EXPECT_EQ(p.canvas->m_canvasArea->Owner()->ChildCount(), 3u);
    }
}

TEST(Canvas, ABrushHeldStillUsesOneStamp) {
    Paint p(3, false);
    p.TipTo({600, 300});
    p.s.controller->BeginComponentInteraction(*p.brush);
    p.s.Frames(5);
    EXPECT_EQ(p.canvas->CurrentIndex(), 1);
    EXPECT_FALSE(p.Shown(1));
}

TEST(Canvas, PaintsOnlyOverThePaperAndOnlyWhileDragged) {
    Paint p(3, false);
    p.TipTo({600, 300});
    p.s.Frame();
    EXPECT_EQ(p.canvas->CurrentIndex(), 0); // not dragged yet

    p.s.controller->BeginComponentInteraction(*p.brush);
    p.TipTo({640 + 206, 360}); // tip 5 wide beyond the paper's edge at 200 (touching counts)
    p.s.Frame();
    EXPECT_EQ(p.canvas->CurrentIndex(), 0);
    p.TipTo({640 + 205, 360});
    p.s.Frame();
    EXPECT_EQ(p.canvas->CurrentIndex(), 1);

    p.s.controller->ProcessComponentInteraction(*p.brush);
    p.TipTo({600, 300});
    p.s.Frame();
    EXPECT_EQ(p.canvas->CurrentIndex(), 1);
    EXPECT_EQ(p.s.Get<PtdDrawingController>().Drawer(), nullptr);

    // Dragging something without a drawer paints nothing.
    p.s.controller->BeginComponentInteraction(*p.canvas->Owner());
    p.s.Frame();
    EXPECT_EQ(p.canvas->CurrentIndex(), 1);
}

TEST(Canvas, WithoutStampsItLogsAndNeverDraws) {
    Paint p(0, false);
    EXPECT_TRUE(p.s.log.Contains("ptd canvas of Board has a capacity below 1"));
    p.s.controller->BeginComponentInteraction(*p.brush);
    p.TipTo({600, 300});
    p.s.Frame();
    EXPECT_TRUE(p.canvas->Renderers().empty());
}

namespace {

// Journals the events it hears from other objects.
class Listener : public PtdComponentActive {
  public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        if (scope != EventScope::Internal) Journal().push_back("heard " + ev.m_eventId);
        return false;
    }
    bool HearsEveryEvent() const override { return true; }
};

// A wall to stick stickers on: the renderer's object is the wall image itself, the sticker
// template and the area the stickers go to are its children.
struct Wall {
    Scene s;
    PtdRenderer* renderer;
    SceneObject* stickers;

    explicit Wall(bool inactive = false) {
        PtdObject& wall = s.Obj("Wall", {0, 0}, {600, 400});
        renderer = &wall.Owner()->AddComponent<PtdRenderer>();
        renderer->m_isInactive = inactive;
        SceneObject* sticker = s.Area("Sticker", wall.Owner(), {0, 0}, {40, 40}).Owner();
        renderer->m_reference = &sticker->AddComponent<Image>();
        stickers = s.Area("Stickers", wall.Owner(), {50, 50}, {600, 400}).Owner();
        renderer->m_parentArea = &stickers->Rect();
        renderer->m_hasRenderedEv = true;
        renderer->m_onRenderedEv = BaseSenderEv("wall", "ev_rendered");
        RendererEv flush;
        flush.m_type = EventScope::Global;
        flush.m_eventId = "ev_clean";
        flush.m_senderId = "mop";
        renderer->m_flushEvs.push_back(flush);
        s.Obj("Ear", {500, 300}, {10, 10}).Owner()->AddComponent<Listener>();
        s.Start();
    }
};

} // namespace

TEST(Renderer, TapsLeaveStickersThatAFlushTakesAway) {
    Wall w;
    Image* reference = w.renderer->m_reference;
    EXPECT_FALSE(reference->Owner()->ActiveSelf());
    ASSERT_EQ(w.renderer->FreeStamps().size(), 1u);

    w.s.Tap({600, 300});
    ASSERT_EQ(w.renderer->PlacedStamps().size(), 1u);
    EXPECT_EQ(w.renderer->PlacedStamps()[0], reference);
    EXPECT_TRUE(reference->Owner()->ActiveSelf());
    EXPECT_EQ(reference->Owner()->Parent(), w.stickers);
    EXPECT_EQ(reference->Rect().WorldPosition(), Vec2(600, 300));

    // The second tap lands on the wall again (through the first sticker when it is there).
    w.s.Tap({600, 300});
    w.s.Tap({700, 400});
    ASSERT_EQ(w.renderer->PlacedStamps().size(), 3u);
    Image* made = w.renderer->PlacedStamps()[2];
    EXPECT_EQ(made->Owner()->Name(), "renderer");
    EXPECT_EQ(made->Owner()->Parent(), w.stickers);
    EXPECT_EQ(made->Rect().WorldPosition(), Vec2(700, 400));
    EXPECT_EQ(made->Rect().LocalScale(), Platform::Vec3(1, 1, 1));
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"heard ev_rendered", "heard ev_rendered", "heard ev_rendered"}));

    // Someone else's event of the wrong sender does nothing; the mop's takes every sticker away.
    w.s.controller->BroadcastEvent(nullptr, BaseSenderEv("broom", "ev_clean"));
    EXPECT_EQ(w.renderer->PlacedStamps().size(), 3u);
    w.s.controller->BroadcastEvent(nullptr, BaseSenderEv("mop", "ev_clean"));
    EXPECT_TRUE(w.renderer->PlacedStamps().empty());
    EXPECT_EQ(w.renderer->FreeStamps().size(), 3u);
    for (size_t i = 0; i < w.stickers->ChildCount(); ++i)
        EXPECT_FALSE(w.stickers->Child(i)->ActiveSelf());

    // Freed stickers are used again before any new one is made.
    for (int i = 0; i < 3; ++i)
        w.s.Tap({560.0f + 40 * i, 250});
    EXPECT_EQ(w.renderer->PlacedStamps().size(), 3u);
    EXPECT_EQ(w.stickers->ChildCount(), 3u);
}

TEST(Renderer, AnInactiveRendererLeavesNothing) {
    Wall w(true);
    w.s.Tap({600, 300});
    EXPECT_TRUE(w.renderer->PlacedStamps().empty());
    EXPECT_TRUE(Journal().empty());
}
