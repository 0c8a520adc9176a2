/*
 * Checks how a scrolling strip reacts to swipes, to being moved from outside and to cells that
 * leave and rejoin it. Each test builds a StripScene, which sets limit and axis and starts the
 * scene, then drives it with simulated finger moves and frames. Results are read from the anchored
 * position of the content, which is what scrolls, and from the listener flags of its cells. A
 * swipe passed false keeps the finger down until Release, so the position can be checked before a
 * glide adds to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "interaction/interaction_support.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/PtdScrollable.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;

namespace {

// A strip object whose content (1200 x 200, with the scroll component) holds two cells; the
// second cell can be dragged out.
struct StripScene {
    // The order of these members matters, as they are initialised from top to bottom: the strip
    // needs the scene, the content needs the strip's owner as parent, and the cells need the
    // content.
    PlayScene s;
    PtdObject& strip = s.Obj("Strip", {0, 0}, {600, 200});
    Platform::SceneObject* content = s.Area("Content", {0, 0}, {1200, 200}, strip.Owner());
    PtdScrollable& scroll = content->AddComponent<PtdScrollable>();
    PtdObject& cell1 = s.Obj("Cell1", {-200, 0}, {100, 100}, content);
    PtdObject& cell2 = s.Obj("Cell2", {200, 0}, {100, 100}, content);

    // Limit and axis are set before Start so that the component starts up with them; its message
    // about a bad axis is already in the log when the constructor returns.
    explicit StripScene(Vec2 limit, SwipeAxis axis = SwipeAxis::Horizontal) {
        content->AddComponent<Platform::Image>();
        scroll.m_axis = axis;
        scroll.m_limit = limit;
        s.Add<PtdDraggable>(cell2);
        s.Start();
    }
    float X() const { return content->Rect().AnchoredPosition().x; }
    // A point of the content away from both cells.
    Vec2 Empty() const { return PlayScene::ScreenOf(*content) + Vec2(0, 80); }
};

} // namespace

TEST(Scrollable, DraggingTheStripMovesItAlongItsAxisOnly) {
    StripScene st({-300, 300});
    // The swipe starts 80 above the centre: above the cells, which reach up to 50, but still
    // inside the content, which reaches up to 100.
    st.s.Swipe(st.Empty(), {120, 40}, false);
    EXPECT_EQ(st.content->Rect().AnchoredPosition(), Vec2(120, 0));
    st.s.Release();
}

struct GlideCase {
    const char* name;
    Vec2 limit;
};
void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class Glide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(Glide, ReleasedAtSpeedItGlidesOnSlowingDownWithinItsLimits) {
    StripScene st(GetParam().limit);
    // 40 units a frame for five frames.
    st.s.Swipe(st.Empty(), {200, 0});
    std::vector<float> steps;
    float last = st.X();
    // Two seconds are ample: even 40 units a frame, 2400 a second, falls below 1 unit a second
    // after 51 frames at a factor of about 0.858 each.
    for (int i = 0; i < 120; ++i) {
        st.s.Frame();
        steps.push_back(st.X() - last);
        last = st.X();
        EXPECT_LE(st.X(), GetParam().limit.y);
    }
    ASSERT_GT(steps[0], 1.0f);
    EXPECT_EQ(steps.back(), 0.0f);
    const float perFrame = std::pow(0.0001f, 1.0f / 60);
    size_t moving = 0;
    while (moving < steps.size() && steps[moving] > 0)
        ++moving;
    for (size_t i = moving; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 0.0f) << "frame " << i;
    if (st.X() < GetParam().limit.y) {
        // Free: each frame keeps 0.0001^(1/60) of the speed, until it is under 1 unit a second.
        for (size_t i = 1; i < moving && steps[i] > 0.5f; ++i)
            EXPECT_NEAR(steps[i] / steps[i - 1], perFrame, 1e-3) << "frame " << i;
        // The glide stops once the speed is under 1, so the last moving frame still has at least
        // 1, and less than 1 / 0.858 = 1.17, or another moving frame would have followed.
        EXPECT_GE(steps[moving - 1] * 60, 0.99f);
        EXPECT_LT(steps[moving - 1] * 60, 1.0f / perFrame + 0.01f);
    } else {
        EXPECT_EQ(st.X(), GetParam().limit.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Glide,
                         ::testing::Values(GlideCase{"Free", {-300, 400}},
                                           GlideCase{"IntoTheLimit", {-300, 220}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scrollable, StaysWithinItsLimitsWhenMovedByOtherMeans) {
    StripScene st({-300, 300});
    st.content->Rect().SetAnchoredPosition({1000, 5});
    st.s.Frame();
    // Only the scroll axis is limited: x comes back from 1000 to 300, y keeps its 5.
    EXPECT_EQ(st.content->Rect().AnchoredPosition(), Vec2(300, 5));
    st.s.Swipe(st.Empty(), {-800, 0});
    st.s.Frames(60);
    EXPECT_EQ(st.X(), -300);
}

TEST(Scrollable, ACellDraggedOutNoLongerScrollsTheStripUntilItIsBack) {
    StripScene st({-300, 300});
    // A drag that starts on a cell scrolls the strip.
    st.s.Swipe(PlayScene::ScreenOf(st.cell1), {-100, 0}, false);
    EXPECT_EQ(st.X(), -100);
    st.s.Release();
    st.s.Frames(60);
    // The release may let the strip glide on from -100, so the later checks compare with where it
    // came to rest.
    const float rest = st.X();

    // Out of the strip, downwards.
    st.s.Swipe(PlayScene::ScreenOf(st.cell2), {0, -250});
    ASSERT_EQ(st.cell2.Parent(), nullptr);
    st.s.Frames(60);
    EXPECT_FALSE(st.scroll.Cells()[1]->IsListenerAdded());
    EXPECT_TRUE(st.scroll.Cells()[0]->IsListenerAdded());
    const Vec2 out = PlayScene::PosOf(st.cell2);
    st.s.Drag(PlayScene::ScreenOf(st.cell2), {120, 0});
    st.s.Frames(60);
    EXPECT_EQ(st.X(), rest);
    EXPECT_EQ(PlayScene::PosOf(st.cell2), out + Vec2(120, 0));

    // Back with the strip: it scrolls the strip again. (Its draggable is switched off, or the
    // drag would take it out of the strip once more.)
    st.cell2.SetParent(&st.strip);
    // The strip takes notice of the cell's new parent during a frame, so the listener is back only
    // after this one.
    st.s.Frame();
    EXPECT_TRUE(st.scroll.Cells()[1]->IsListenerAdded());
    st.cell2.Owner()->GetComponent<PtdDraggable>()->SetIsActive(false);
    st.s.Swipe(PlayScene::ScreenOf(st.cell2), {120, 0}, false);
    EXPECT_EQ(st.X(), rest + 120);
    EXPECT_EQ(PlayScene::PosOf(st.cell2), out + Vec2(120, 0));
    st.s.Release();
}

TEST(Scrollable, AnAxisThatIsNeitherHorizontalNorVerticalScrollsNothing) {
    // The value 5 is outside the enumeration's named axes and must leave both coordinates alone.
    StripScene st({-300, 300}, static_cast<SwipeAxis>(5));
    EXPECT_TRUE(st.s.log.Contains(
        "scrollable axis 5 is neither horizontal (0) nor vertical (1), it does not scroll"));
    st.s.Swipe(st.Empty(), {120, 40});
    st.s.Frames(10);
    EXPECT_EQ(st.content->Rect().AnchoredPosition(), Vec2(0, 0));
}
