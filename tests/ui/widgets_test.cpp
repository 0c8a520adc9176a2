#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Trace.h"
#include "pretend/components/UrlButton.h"
#include "ui/FPSDisplay.h"
#include "ui/UIAlert.h"
#include "ui/UIDraggable.h"
#include "ui/UIMask.h"
#include "ui/UIScrollable.h"

using namespace Talvero;
using Platform::Vec2;

namespace {

// A canvas without scaling (UI units are pixels) on a screen of the given size; input goes
// through the real input layer, one frame per event.
struct Screen {
    Platform::LogCapture log;
    Platform::Runtime rt;
    Platform::SceneObject* canvas;

    // The runtime is declared before the canvas and so is built first, as creating a scene object
    // needs it.
    explicit Screen(Vec2 size) : rt(Options(size)), canvas(Platform::SceneObject::Create("Canvas")) {
        canvas->AddComponent<Platform::Canvas>();
    }
    static Platform::RuntimeOptions Options(Vec2 size) {
        Platform::RuntimeOptions o;
        o.screenSize = size;
        return o;
    }
    Platform::SceneObject* Make(const std::string& name, Vec2 size, Platform::SceneObject* parent = nullptr,
                                bool image = true) {
        Platform::SceneObject* o = Platform::SceneObject::Create(name, parent ? parent : canvas);
        o->Rect().SetSizeDelta(size);
        if (image) o->AddComponent<Platform::Image>();
        return o;
    }
    void Frame(float dt = 1.0f / 60.0f) { rt.Step(dt); }
    // Finger down at from, moved by offset in steps of 25 pixels, lifted.
    void Drag(Vec2 from, Vec2 offset) {
        Platform::Input::InjectPointerDown(from);
        Frame();
        // The added 1 keeps each step under 25 pixels and avoids a division by zero for an empty
        // offset. An offset of 300 gives 300 / 25 + 1 = 13 steps of about 23 pixels.
        int steps = static_cast<int>(std::max(std::abs(offset.x), std::abs(offset.y)) / 25) + 1;
        for (int i = 1; i <= steps; ++i) {
            Platform::Input::InjectPointerMove(from + offset * (static_cast<float>(i) / steps));
            Frame();
        }
        Platform::Input::InjectPointerUp(from + offset);
        Frame();
    }
    void Tap(Vec2 at) {
        Platform::Input::InjectPointerDown(at);
        Platform::Input::InjectPointerUp(at);
        Frame();
        Frame();
    }
};

} // namespace

TEST(UIScrollable, BoundsFollowTheScreenWidthAndTheStripStartsAtItsLeftEnd) {
    struct Case {
        float referenceX;
        float screenWidth;
        float left, right;
    };
    // The 2000 wide strip overhangs a 1000 wide screen by (2000 - 1000) / 2 = 500 on each side,
    // and a 1600 wide one by 200. A reference shifted by 100 moves that reach from one side to the
    // other: 500 - 100 = 400 on the left, 500 + 100 = 600 on the right.
    for (const Case& c : {Case{0, 1000, 500, 500}, Case{100, 1000, 400, 600}, Case{0, 1600, 200, 200}}) {
        Screen s({1000, 600});
        Platform::SceneObject* reference = s.Make("Reference", {2000, 400}, nullptr, false);
        reference->Rect().SetAnchoredPosition({c.referenceX, 0});
        Platform::SceneObject* strip = s.Make("Strip", {2000, 400});
        auto& scroll = strip->AddComponent<UIScrollable>();
        scroll.m_reference = &reference->Rect();
        s.Frame();
        EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 500 - c.referenceX);
        if (c.screenWidth != 1000) {
            // Moves the strip off its left end first; otherwise the return to that end after the
            // resize could not be seen.
            s.Drag({500, 300}, {-300, 0});
            s.rt.SetScreenSize({c.screenWidth, 600});
            s.Frame();
            EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, c.left) << "back to the left end";
        }
        EXPECT_FLOAT_EQ(scroll.Left(), c.left);
        EXPECT_FLOAT_EQ(scroll.Right(), c.right);
        float centre = s.rt.ScreenSize().x / 2;
        // 1500 is more than the whole travel, which is at most 1000, so each drag runs into its
        // end and stops there. The 30 upward in the second one must leave y at 0.
        s.Drag({centre, 300}, {-1500, 0});
        EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, -c.right);
        s.Drag({centre, 300}, {1500, 30});
        EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, c.left);
        EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().y, 0);
    }
}

TEST(UIScrollable, WithoutAReferenceItIsLoggedAndStaysPut) {
    Screen s({1000, 600});
    Platform::SceneObject* strip = s.Make("Strip", {2000, 400});
    strip->AddComponent<UIScrollable>();
    s.Frame();
    s.Drag({500, 300}, {-300, 0});
    EXPECT_TRUE(s.log.Contains("ui scrollable Canvas/Strip: no reference set"));
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 0);
}

TEST(UIDraggable, StaysUnderTheFingerWhereItWasGrabbedAndComesToTheFront) {
    Screen s({1000, 600});
    Platform::SceneObject* card = s.Make("Card", {100, 100});
    card->AddComponent<UIDraggable>();
    s.Make("Cover", {10, 10})->Rect().SetAnchoredPosition({400, 250});
    s.Frame();
    // Grabbed 10 pixels right of and below its centre: the whole movement is the card's, the
    // part before the swipe was recognised included.
    s.Drag({510, 290}, {200, -100});
    EXPECT_EQ(card->SiblingIndex(), 1);
    EXPECT_NEAR(card->Rect().AnchoredPosition().x, 200, 1e-3);
    EXPECT_NEAR(card->Rect().AnchoredPosition().y, -100, 1e-3);
}

TEST(UIMask, ClipsItsChildrenFromTheFirstFrame) {
    Screen s({1000, 600});
    Platform::SceneObject* window = s.Make("Window", {200, 200});
    window->AddComponent<UIMask>();
    // The Mask is added when the component starts, not when it is attached, so it is missing until
    // the first frame.
    EXPECT_EQ(window->GetComponent<Platform::Mask>(), nullptr);
    s.Frame();
    EXPECT_NE(window->GetComponent<Platform::Mask>(), nullptr);
}

namespace {
struct AlertBox {
    Screen s{{1000, 600}};
    Platform::SceneObject* box = s.Make("Alert", {600, 400}, nullptr, false);
    Platform::Text& title = s.Make("Title", {500, 80}, box, false)->AddComponent<Platform::Text>();
    Platform::Text& desc = s.Make("Desc", {500, 80}, box, false)->AddComponent<Platform::Text>();
    Platform::SceneObject* yes = s.Make("Yes", {120, 120}, box);
    Platform::SceneObject* no = s.Make("No", {120, 120}, box);
    UIAlert& alert = box->AddComponent<UIAlert>();

    // The texts and buttons are assigned before the first frame and before InitAlert, which leaves
    // the box hidden until Show.
    AlertBox() {
        yes->Rect().SetAnchoredPosition({-150, -100});
        no->Rect().SetAnchoredPosition({150, -100});
        alert.m_title = &title;
        alert.m_desc = &desc;
        alert.m_buttonYes = yes;
        alert.m_buttonNo = no;
        s.Frame();
        alert.InitAlert();
    }
    // The screen centre (500,300) plus the button's anchored position, here (350,200).
    Vec2 YesAt() { return {500 - 150, 300 - 100}; }
    Vec2 NoAt() { return {500 + 150, 300 - 100}; }
};
} // namespace

TEST(UIAlert, OnlyTheBoundButtonShowsAndItsCallbackRunsOnce) {
    AlertBox a;
    EXPECT_FALSE(a.box->ActiveSelf());
    int yesCalls = 0;
    a.alert.Show(true).SetTitle("Leave?").BindYes([&] { ++yesCalls; });
    EXPECT_TRUE(a.yes->ActiveSelf());
    EXPECT_FALSE(a.no->ActiveSelf());
    EXPECT_EQ(a.title.GetText(), "Leave?");
    // No callback was bound for this button, so it is hidden, and a tap where it would be neither
    // answers nor closes the box.
    a.s.Tap(a.NoAt());
    EXPECT_TRUE(a.box->ActiveSelf());
    a.s.Tap(a.YesAt());
    EXPECT_EQ(yesCalls, 1);
    EXPECT_FALSE(a.box->ActiveSelf());
    EXPECT_EQ(a.title.GetText(), "");
    // A second press while it closes, and a stray call, reach nothing.
    a.s.Tap(a.YesAt());
    // The binding was used up by the first press, so even a direct call finds no callback to run.
    a.alert.OnYes();
    EXPECT_EQ(yesCalls, 1);
}

TEST(UIAlert, ACallbackCanAskTheNextQuestionWithTheSameBox) {
    AlertBox a;
    std::vector<std::string> answers;
    a.alert.Show(true).SetTitle("First").BindNo([&] {
        answers.push_back("no");
        // Asks the next question from inside the running callback. The box must therefore close
        // and clear its texts and bindings before it calls back; doing so afterwards would wipe
        // out the second question.
        a.alert.Show(true).SetTitle("Second").BindYes([&] { answers.push_back("yes"); });
    });
    a.s.Tap(a.NoAt());
    EXPECT_TRUE(a.box->ActiveSelf());
    EXPECT_EQ(a.title.GetText(), "Second");
    EXPECT_FALSE(a.no->ActiveSelf());
    a.s.Tap(a.YesAt());
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "yes"}));
}

TEST(FPSDisplay, OffUntilItsKeyAndSettlesOnTheFrameRate) {
    Screen s({1000, 600});
    FPSDisplay& fps = FPSDisplay::CreateOverlay(s.rt);
    auto* text = fps.GetComponent<Platform::Text>();
    // Four seconds of equal frames let the reading settle. 0.02 s is 20.0 ms, and 1 / 0.02 gives
    // 50 fps.
    for (int i = 0; i < 200; ++i)
        s.Frame(0.02f);
    EXPECT_FALSE(text->Enabled());
    Platform::Input::InjectKeyDown(Platform::KeyCode::F3);
    s.Frame(0.02f);
    // The key has to go up before it can be pressed again. The display switches on the press
    // itself: the second one below takes effect in the same frame, with no release.
    Platform::Input::InjectKeyUp(Platform::KeyCode::F3);
    s.Frame(0.02f);
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->GetText(), "20.0 ms (50 fps)");
    EXPECT_EQ(text->FontSize(), 24);
    EXPECT_FLOAT_EQ(fps.Rect().Size().y, 12);
    // Kept across scene loads, and off again with the key.
    s.rt.LoadSceneNow("nothing-here");
    Platform::Input::InjectKeyDown(Platform::KeyCode::F3);
    s.Frame(0.02f);
    EXPECT_FALSE(text->Enabled());
}

TEST(UrlButton, PulsesToATenthLargerAndBackEachSecondAndOpensItsLinkOnATap) {
    Screen s({1000, 600});
    Platform::SceneObject* button = s.Make("Button", {200, 100});
    auto& url = button->AddComponent<UrlButton>();
    url.LinkAndroid = "https://play.google.com/store/apps/details?id=com.larkmoorkids.other";
    // Differs from the other link, so that opening the wrong one would show in the recorded
    // events.
    url.LinkIOS = "https://apps.apple.com/app/other/id1";
    std::vector<std::string> events;
    // The hook writes into the local list above, so it has to be removed before the test returns.
    int hook = Platform::Trace::AddEventHook([&](std::string_view id) { events.emplace_back(id); });

    // Up over the first second, easing out (ahead of a straight line halfway), down over the
    // next, and again; a turn costs the tween one frame.
    float scaleAt[4 * 60 + 8];
    // Records the scale after each of 248 frames. The turning points checked below are 62 frames
    // apart, at 61, 123, 185 and 247, so the last one is the final element.
    for (float& scale : scaleAt) {
        s.Frame();
        scale = button->Rect().LocalScale().x;
        ASSERT_FLOAT_EQ(button->Rect().LocalScale().y, scale);
        ASSERT_TRUE(scale >= 1.0f - 1e-5f && scale <= 1.1f + 1e-5f) << scale;
    }
    EXPECT_NEAR(scaleAt[0], 1.0f, 1e-5f);
    // A straight line would be at about 1.05 halfway; easing out is already past 1.07 on the way
    // up and under 1.03 on the way down.
    EXPECT_GT(scaleAt[30], 1.07f);
    EXPECT_NEAR(scaleAt[61], 1.1f, 1e-4f);
    EXPECT_LT(scaleAt[91], 1.03f);
    EXPECT_NEAR(scaleAt[123], 1.0f, 1e-4f);
    EXPECT_NEAR(scaleAt[185], 1.1f, 1e-4f);
    EXPECT_NEAR(scaleAt[247], 1.0f, 1e-4f);

    s.Tap({500, 300});
    s.Tap({20, 20});
    // Changed after the component has started and been tapped, so the link must be read at each
    // tap for this one to be the one refused.
    url.LinkAndroid = "javascript:alert(1)";
    s.Tap({500, 300});
    Platform::Trace::RemoveEventHook(hook);
    EXPECT_EQ(
        events,
        std::vector<std::string>{"link:https://play.google.com/store/apps/details?id=com.larkmoorkids.other"})
        << "a tap beside the button opens nothing; a refused link is not opened";
    EXPECT_TRUE(s.log.Contains("scheme not allowed"));
}
