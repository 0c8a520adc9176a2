/*
 * Drives the banner and the pop-up directly, with neither a server nor a manager. A test stores a
 * feed and its pictures with Store, builds a view under the canvas with Banner or Popup, calls
 * InitView and then Show, and lets frames pass with Run. The persister is the link between the two
 * halves: Store writes the file it reads, and the views take their entries from it. Opened links
 * reach the tests as trace events, gathered by a hook in one list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/crosspromo_support.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Trace.h"
#include "platform/UiRect.h"
#include "tween/TweenComponents.h"

using namespace Talvero;
using Platform::SceneObject;
using Platform::Vec2;
namespace fs = std::filesystem;

namespace {

// The checks spell out positions worked out from this size and the icon side below, so changing
// either means working them out again.
constexpr Vec2 kScreen{1000, 500};
constexpr float kIconSide = 80;

// Views on a 1000 x 500 screen canvas over a stored feed of icons named "<name>.png", whose
// cached pictures exist unless told otherwise.
struct Views : ::testing::Test {
    TestSupport::TempFolder data{"crosspromo-views"};
    Platform::LogCapture log;
    // Declared after the data folder and the log, so it is destroyed before both.
    std::unique_ptr<Platform::Runtime> rt;
    SceneObject* canvas = nullptr;
    // Null until the first Store, which creates it; later calls only initialise it again.
    CrossPromoPersister* persister = nullptr;
    JsonDataSerializer serializer;
    std::vector<std::string> events;
    int hook = 0;
    float dt = 1.0f / 60;

    Views() {
        Platform::DataFolder::SetPath(data.path);
        Platform::RuntimeOptions options;
        options.screenSize = kScreen;
        rt = std::make_unique<Platform::Runtime>(options);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        // The hook keeps a pointer to this fixture, so the destructor has to remove it. The id is
        // copied into a string because a view need not outlast the call.
        hook = Platform::Trace::AddEventHook([this](std::string_view id) { events.emplace_back(id); });
    }
    ~Views() override { Platform::Trace::RemoveEventHook(hook); }

    // The query is there so that the address and the cached file name differ: "a" is cached as
    // a.png.
    static std::string Img(const std::string& name) { return "https://apps.example/icons/" + name + ".png?raw=1"; }
    static std::string Store(const std::string& name) { return "https://store.example/" + name; }

    // The stored copy the views read, with the pictures of `cached` in the icon folder.
    void Store(const std::vector<std::string>& banners, const std::vector<std::string>& popups,
               const std::set<std::string>& uncached = {}) {
        // Emptied first, so a picture left by an earlier call cannot make an entry of this one
        // look cached.
        fs::remove_all(data.File("crosspromo"));
        fs::create_directories(data.File("crosspromo"));
        CrossPromoPersisterData stored;
        for (const auto* list : {&banners, &popups})
            for (const std::string& name : *list) {
                (list == &banners ? stored.banners : stored.popups).push_back({Img(name), Store(name)});
                if (!uncached.contains(name))
                    TestSupport::WriteText(data.File("crosspromo/" + name + ".png"), CrossPromoTest::PngBytes());
            }
        // Saving has to come before Init, since the persister takes its entries from this file.
        serializer.Save(stored, CrossPromoPersister::GetPath());
        if (!persister) persister = &SceneObject::Create("Persister")->AddComponent<CrossPromoPersister>();
        persister->Init(serializer);
    }

    // The icon's picture and its shaking holder.
    static SceneObject* Icon(CrossPromoIcon& icon) {
        SceneObject* o = icon.Owner();
        // The size goes on the icon's own object, the one the layout places; half of it is the 40
        // in the expected positions.
        o->Rect().SetSizeDelta({kIconSide, kIconSide});
        SceneObject* holder = SceneObject::Create("PlaceHolder", o);
        SceneObject* image = SceneObject::Create("Image", holder);
        // The picture hangs under the holder, so a tween on the holder moves the picture while the
        // icon object keeps its place in the row.
        icon.m_image = &image->AddComponent<Platform::Image>();
        icon.m_placeHolder = holder;
        return holder;
    }

    CrossPromoBanner& Banner(int slots, CrossPromoBanner::Position position, float scale = 1, float offset = 10) {
        SceneObject* o = SceneObject::Create("Banner", canvas);
        // As laid out in the scene: as wide as the screen along a top or bottom edge.
        o->Rect().SetSizeDelta({0, 100});
        auto& banner = o->AddComponent<CrossPromoBanner>();
        banner.m_position = position;
        banner.m_scaleSize = scale;
        banner.m_offset = offset;
        for (int i = 0; i < slots; ++i) {
            SceneObject* iconObj = SceneObject::Create("Icon" + std::to_string(i), o);
            auto& icon = iconObj->AddComponent<BannerIcon>();
            SceneObject* holder = Icon(icon);
            auto& rotate = holder->AddComponent<TweenRotation>();
            // This id and tw_shake2 below are the names the shake test asks for, so they must stay
            // the same in both places.
            rotate.m_tweenData.m_id = "tw_shake1";
            rotate.m_type = TargetType::UiRect;
            // Both tweens end at rest, this one at 0 and the other at a scale of 1, so a finished
            // shake leaves the icon as it was laid out.
            rotate.m_rotationData = {RotationData(10, 0.2f), RotationData(0, 0.2f)};
            auto& grow = holder->AddComponent<TweenScale>();
            grow.m_tweenData.m_id = "tw_shake2";
            grow.m_type = TargetType::UiRect;
            grow.m_scaleData = {ScaleData({1.2f, 1.2f}, 0.2f), ScaleData({1, 1}, 0.2f)};
            SceneObject* label = SceneObject::Create("AdLabel", holder);
            label->Rect().SetSizeDelta({34, 22});
            SceneObject::Create("Text", label)->AddComponent<Platform::Text>().SetText("Ad");
            icon.m_adText = label;
            // The order of this list is the slot order, which the checks use to index the icons.
            banner.m_icons.push_back(&icon);
        }
        // The new objects get one frame before the caller goes on to InitView.
        rt->Step(dt);
        return banner;
    }

    CrossPromoPopup& Popup() {
        SceneObject* o = SceneObject::Create("Popup", canvas);
        // Anchored to all four corners with no extra size, the pop-up covers the whole canvas.
        o->Rect().SetAnchors({0, 0}, {1, 1});
        o->Rect().SetSizeDelta({0, 0});
        auto& popup = o->AddComponent<CrossPromoPopup>();
        auto& icon = SceneObject::Create("Icon", o)->AddComponent<PopupIcon>();
        Icon(icon);
        popup.m_icon = &icon;
        popup.m_closeButton = SceneObject::Create("Close", o);
        popup.m_scaleSize = 0; // taken as 1
        rt->Step(dt);
        return popup;
    }

    template <class View> void Run(View& view, float seconds) {
        // Adding 1/60 over and over drifts a little. Without the slack, a sum just under the end
        // would run one frame too many; with it, one second is 60 frames.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            view.UpdateView(dt);
            rt->Step(dt);
        }
    }

    static std::vector<std::string> ShownUrls(const CrossPromoBanner& banner) {
        std::vector<std::string> urls;
        for (BannerIcon* icon : banner.m_icons)
            if (icon->Owner()->ActiveSelf()) urls.push_back(icon->Url());
        return urls;
    }
    int Links(const std::string& url) const {
        // Counting exact matches, not just finding one, also catches a link opened twice.
        return static_cast<int>(std::count(events.begin(), events.end(), "link:" + url));
    }
};

TEST_F(Views, TheBannerFillsItsSlotsInOrderAndSpacesThemEvenly) {
    struct Case {
        const char* name;
        int slots;
        std::vector<std::string> banners;
        std::set<std::string> uncached;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"no banners", 3, {}, {}, {}},
        {"fewer banners than slots", 3, {"a", "b"}, {}, {Store("a"), Store("b")}},
        {"a banner without its picture", 3, {"a", "b", "c"}, {"b"}, {Store("a"), Store("c")}},
        {"more banners than slots", 3, {"a", "b", "c", "d"}, {}, {Store("a"), Store("b"), Store("c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.banners, {}, c.uncached);
        CrossPromoBanner& banner = Banner(c.slots, CrossPromoBanner::Position::bottom);
        // Parked at a position the layout would not give, so a slot that was not moved can be
        // recognised.
        for (BannerIcon* icon : banner.m_icons)
            icon->SetPosition({7, 7});
        banner.InitView(*persister, false);
        EXPECT_EQ(ShownUrls(banner), c.shown);
        std::vector<float> xs;
        for (BannerIcon* icon : banner.m_icons)
            xs.push_back(icon->GetX());
        // Only two of the rows have their positions checked: four banners for three slots, and two
        // banners. The others are judged by their addresses alone.
        if (c.banners.size() > static_cast<size_t>(c.slots)) {
            // The slots run out before the last banner: nothing is moved.
            EXPECT_EQ(xs, std::vector<float>(3, 7));
        } else if (c.banners.size() == 2) {
            // Three equal gaps of (1000 - 2 * 80) / 3 = 280 around the two icons.
            EXPECT_FLOAT_EQ(xs[0], -500 + 280 + 40);
            // The two come out at -180 and 180, evenly placed around the middle of the strip.
            EXPECT_FLOAT_EQ(xs[1], -500 + 280 + 80 + 280 + 40);
            EXPECT_FLOAT_EQ(banner.m_icons[0]->GetY(), 0) << "offset 10 + half the icon 40 - half the strip 50";
        }
        // The old banner is destroyed and a frame passes, so the next case starts without it.
        rt->Destroy(banner.Owner());
        rt->Step(dt);
    }
}

TEST_F(Views, TheBannerLiesAlongItsEdgeAndHidesBeyondIt) {
    struct Case {
        CrossPromoBanner::Position position;
        Vec2 anchorMin, anchorMax, pivot, size, hidden;
        // Icon 0 with a scale of 0.5: 40 units long, 20 across from its middle, offset 5.
        Vec2 icon0;
    };
    // Along a 1000 strip: gap (1000 - 80) / 3; along a 500 strip: gap (500 - 80) / 3.
    const float gx = 920.0f / 3, gy = 420.0f / 3;
    const std::vector<Case> cases = {
        {CrossPromoBanner::Position::top, {0, 1}, {1, 1}, {0.5f, 1}, {1000, 100}, {0, 100}, {20 + gx - 500, 25}},
        {CrossPromoBanner::Position::bottom, {0, 0}, {1, 0}, {0.5f, 0}, {1000, 100}, {0, -100}, {20 + gx - 500, -25}},
        {CrossPromoBanner::Position::left, {0, 0}, {0, 1}, {0, 0.5f}, {100, 500}, {-100, 0}, {-25, 20 + gy - 250}},
        {CrossPromoBanner::Position::right, {1, 0}, {1, 1}, {1, 0.5f}, {100, 500}, {100, 0}, {25, 20 + gy - 250}},
    };
    Store({"a", "b"}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        CrossPromoBanner& banner = Banner(2, c.position, 0.5f, 10);
        banner.InitView(*persister, false);
        Platform::UiRect& rect = banner.Rect();
        EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
        EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
        EXPECT_EQ(rect.Pivot(), c.pivot);
        EXPECT_EQ(rect.Size(), c.size);
        // Hidden means one strip thickness, 100 units, beyond the edge, and InitView leaves the
        // banner there.
        EXPECT_EQ(banner.HidePosition(), c.hidden);
        EXPECT_EQ(rect.AnchoredPosition(), c.hidden);
        EXPECT_FALSE(banner.IsVisible());
        // The gap of 920 / 3 has no exact float value, so the icons are compared with a tolerance.
        EXPECT_NEAR(banner.m_icons[0]->GetX(), c.icon0.x, 1e-3);
        EXPECT_NEAR(banner.m_icons[0]->GetY(), c.icon0.y, 1e-3);
        EXPECT_EQ(banner.m_icons[0]->Rect().LocalScale().x, 0.5f);
        rt->Destroy(banner.Owner());
        rt->Step(dt);
    }
}

TEST_F(Views, TheBannerWaitsItsDelayThenSlidesIn) {
    Store({"a"}, {});
    CrossPromoBanner& banner = Banner(1, CrossPromoBanner::Position::bottom);
    banner.InitView(*persister, false);
    banner.Show(2);
    Run(banner, 1);
    // If this call started the wait again, the banner would not appear until 3 s, and the check at
    // 2.1 s would fail.
    banner.Show(2); // waiting already: the first wait goes on
    Run(banner, 0.9f);
    EXPECT_FALSE(banner.IsVisible());
    Run(banner, 0.2f);
    ASSERT_TRUE(banner.IsVisible());
    // About 0.1 s into the slide, so the banner is already visible but still well short of its
    // place.
    EXPECT_LT(banner.Rect().AnchoredPosition().y, -20) << "it starts from below the edge";
    Run(banner, 0.35f);
    EXPECT_EQ(banner.Rect().AnchoredPosition(), banner.ShowPosition());

    // Hiding has no slide: the position is checked without a frame in between.
    banner.Hide();
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_EQ(banner.Rect().AnchoredPosition(), banner.HidePosition());
    banner.Show(0);
    EXPECT_TRUE(banner.IsVisible()) << "no delay shows at once";
}

TEST_F(Views, BannerIconsShakeOneWayOrTheOtherAfterOneToSixSeconds) {
    // A fixed seed makes the waits the same on each run. The override is not tied to the fixture,
    // so it is lifted again below before later tests run.
    Platform::Random::SetSeedOverride(11);
    Store({"a", "b", "c", "d"}, {});
    CrossPromoBanner& banner = Banner(4, CrossPromoBanner::Position::bottom);
    banner.InitView(*persister, false);
    banner.Show(0);
    std::set<std::string> played;
    std::vector<float> waits;
    std::vector<float> waited(4, 0);
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // A span of one dt is exactly one frame, so the icons are looked at after each frame.
        Run(banner, dt);
        for (size_t i = 0; i < 4; ++i) {
            const BannerIcon& icon = *banner.m_icons[i];
            if (icon.IsWaitingToShake()) {
                // Time adds up for as long as the icon waits and is recorded when the wait ends. A
                // wait still open after the last frame is not recorded.
                waited[i] += dt;
            } else if (waited[i] > 0) {
                waits.push_back(waited[i]);
                waited[i] = 0;
            }
            for (const char* id : {"tw_shake1", "tw_shake2"})
                if (icon.MoveTween()->IsTweenPlaying(id)) played.insert(id);
        }
    }
    Platform::Random::SetSeedOverride(std::nullopt);
    EXPECT_EQ(played, (std::set<std::string>{"tw_shake1", "tw_shake2"}));
    // Even with six seconds for each wait, an icon gets through about six in 40 s, so four icons
    // give around 24.
    ASSERT_GE(waits.size(), 20u) << "each shake schedules the next while the banner shows";
    std::set<int> seconds;
    for (float w : waits) {
        // Waits are whole seconds, and 0.05 allows for three frames of error in the measuring.
        EXPECT_NEAR(w, std::round(w), 0.05f);
        seconds.insert(static_cast<int>(std::round(w)));
    }
    // The set is sorted, so its first and last elements are the shortest and the longest wait.
    EXPECT_GE(*seconds.begin(), 1);
    EXPECT_LE(*seconds.rbegin(), 6);

    banner.Hide();
    // Eight seconds outlast the longest wait and the shake after it, so whatever was pending at
    // Hide has run out.
    Run(banner, 8);
    for (BannerIcon* icon : banner.m_icons)
        EXPECT_FALSE(icon->IsWaitingToShake()) << "a hidden banner schedules no further shake";
}

TEST_F(Views, TheAdLabelSaysNewWhereAdsMayNotBeNamed) {
    Store({"a"}, {});
    for (bool hide : {false, true}) {
        // A new banner for each value, because the label starts as "Ad" at 34 x 22 and InitView
        // may change both.
        CrossPromoBanner& banner = Banner(1, CrossPromoBanner::Position::bottom);
        banner.InitView(*persister, hide);
        SceneObject* label = banner.m_icons[0]->m_adText;
        EXPECT_EQ(label->Child(0)->GetComponent<Platform::Text>()->GetText(), hide ? "New!" : "Ad");
        EXPECT_EQ(label->Rect().SizeDelta(), hide ? Vec2(40, 30) : Vec2(34, 22));
        rt->Destroy(banner.Owner());
        rt->Step(dt);
    }
}

TEST_F(Views, ThePopupShowsItsEntriesInTurnOneCloseAtATime) {
    Store({}, {"p0", "p1", "p2"});
    CrossPromoPopup& popup = Popup();
    popup.InitView(*persister, false);
    // The first entry is set by InitView already, while the pop-up is still hidden.
    EXPECT_EQ(popup.m_icon->Url(), Store("p0"));
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(popup.m_scaleSize, 1);
    // The close button sits at the icon's top-left corner, 5 units in.
    EXPECT_EQ(popup.m_closeButton->Rect().AnchoredPosition(), Vec2(5 - 40, 40 - 5));

    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        popup.Show(0);
        ASSERT_TRUE(popup.IsVisible());
        popup.OnClose();
        EXPECT_FALSE(popup.IsVisible());
        // Read after the close, when the icon has moved on, so the list starts with p1 and wraps
        // round to p0.
        seen.push_back(popup.m_icon->Url());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{Store("p1"), Store("p2"), Store("p0")}));
}

TEST_F(Views, ThePopupFadesInAfterItsDelayAndIgnoresShowWhileUp) {
    Store({}, {"p0"});
    CrossPromoPopup& popup = Popup();
    popup.InitView(*persister, false);
    auto* fade = popup.GetComponent<Platform::FadeGroup>();
    popup.Show(2);
    Run(popup, 1.9f);
    EXPECT_FALSE(popup.IsVisible());
    Run(popup, 0.2f);
    ASSERT_TRUE(popup.IsVisible());
    // About 0.1 s after the delay ends, the pop-up counts as visible although its fade is still
    // running.
    EXPECT_LT(fade->Alpha(), 1);
    Run(popup, 0.25f);
    EXPECT_EQ(fade->Alpha(), 1);

    popup.Show(1); // already up: no timer starts
    EXPECT_FALSE(popup.IsWaiting());
    popup.Hide();
    // Hiding sets the alpha at once, so the next showing fades in from nothing.
    EXPECT_EQ(fade->Alpha(), 0);
    EXPECT_FALSE(popup.IsVisible());
}

TEST_F(Views, PressingAnIconOpensItsLinkWhenItHasOneAndTellsItsView) {
    Store({"a"}, {"p0", "p1"});
    CrossPromoPopup& popup = Popup();
    popup.InitView(*persister, false);
    popup.Show(0);
    popup.m_icon->OnPress();
    EXPECT_EQ(Links(Store("p0")), 1);
    EXPECT_FALSE(popup.IsVisible()) << "the pop-up closes as its icon is pressed";
    // A press counts as a close, so the index moves from 0 to 1.
    EXPECT_EQ(popup.IndexPopup(), 1);

    // An entry without a link: nothing is opened, the view still hears of the press.
    popup.Show(0);
    // Replaced after Show, so the pop-up is up with an icon that has no address.
    popup.m_icon->SetSpriteAndUrl(nullptr, "");
    size_t before = events.size();
    popup.m_icon->OnPress();
    // The whole list is compared, not just one link, so an event of any kind would show.
    EXPECT_EQ(events.size(), before);
    EXPECT_FALSE(popup.IsVisible());
    // With two entries the index wraps from 1 back to 0, so a press without a link still moves the
    // pop-up on.
    EXPECT_EQ(popup.IndexPopup(), 0);

    CrossPromoBanner& banner = Banner(1, CrossPromoBanner::Position::top);
    banner.InitView(*persister, false);
    banner.Show(0);
    banner.m_icons[0]->OnPress();
    EXPECT_EQ(Links(Store("a")), 1);
    EXPECT_TRUE(banner.IsVisible()) << "the banner stays";
}

TEST_F(Views, APopupIndexPastAShorterFeedShowsTheFirstEntry) {
    Store({}, {"p0", "p1", "p2"});
    CrossPromoPopup& popup = Popup();
    popup.InitView(*persister, false);
    // Two closes move the index from 0 to 2, the last of the three entries.
    popup.OnClose();
    popup.OnClose();
    ASSERT_EQ(popup.IndexPopup(), 2);
    // The new feed has a single entry, so index 2 is now past its end and must not be used to read
    // the list.
    ASSERT_TRUE(persister->SetDownloadedData(CrossPromoTest::Feed({}, {Img("q0")})));
    // No server runs here, so the picture is put into the cache by hand before the icon is
    // refreshed.
    TestSupport::WriteText(data.File("crosspromo/q0.png"), CrossPromoTest::PngBytes());
    persister->OnLoadSuccess();
    popup.RefreshIcon();
    EXPECT_EQ(popup.m_icon->Url(), Img("q0") + "-store");
    EXPECT_TRUE(popup.m_icon->Owner()->ActiveSelf());
}

} // namespace
