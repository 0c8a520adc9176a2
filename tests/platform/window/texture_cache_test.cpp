#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/window/window_support.h"

using namespace Platform;
using namespace WindowTest;

namespace {

std::shared_ptr<Texture> Solid(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->rgba.resize(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = r;
        t->rgba[i + 1] = g;
        t->rgba[i + 2] = b;
        t->rgba[i + 3] = 255;
    }
    return t;
}

// A folder of assets for Drawn: the scenes in build order, each a 640 x 360 canvas holding the
// children given (a JSON array), and resources/pics for their pictures.
std::string SceneFolder(const char* name, const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string dir = FreshDir(name);
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/resources/pics");
    std::string build;
    for (const auto& [scene, children] : scenes) {
        build += (build.empty() ? "\"" : ", \"") + scene + "\"";
        WriteText(dir + "/scenes/" + scene + ".json", R"({"objects": [{"name": "Canvas",
            "scripts": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_referenceResolution": [640, 360]}],
            "children": )" + children + "}]}");
    }
    WriteText(dir + "/scenes/build.json", "{\"scenes\": [" + build + "]}");
    return dir;
}

// A scene drawn in memory at 640 x 360, its first scene loaded.
struct Drawn {
    explicit Drawn(const std::string& assets) : rt(Options(assets)) {
        EXPECT_TRUE(rt.LoadBuildList());
        EXPECT_TRUE(!rt.BuildList().empty() && rt.LoadSceneNow(rt.BuildList().front()));
        EXPECT_TRUE(screen.OpenHeadless(640, 360));
        drawer = std::make_unique<Sdl::Drawer>(screen.Renderer(), screen.Frame(),
                                               std::string(BuildPaths::Assets()) + "/fonts");
    }
    static RuntimeOptions Options(const std::string& assets) {
        RuntimeOptions o;
        o.assetsDir = assets;
        o.screenSize = {640, 360};
        return o;
    }
    // The colour at a pixel (rows from the top) of the last frame.
    Rgb At(int x, int y) {
        std::vector<std::uint8_t> rgb;
        EXPECT_TRUE(screen.ReadPixels(rgb));
        const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }

    Runtime rt;
    Sdl::Screen screen;
    std::unique_ptr<Sdl::Drawer> drawer;
};

TEST(TextureCache, HoldsItsBudgetLettingGoOfThePicturesUsedLongestAgoButNeverOfThoseTheFrameDraws) {
    // The shapes scene at its reference size (one unit a pixel), everything of it hidden, and three
    // 50-pixel pictures of their own.
    Drawn d(std::string(BuildPaths::Fixtures()) + "/window/shapes");
    Runtime& rt = d.rt;
    Sdl::Drawer& drawer = *d.drawer;
    SceneObject* canvas = rt.FindObject("Canvas");
    for (size_t i = 0; i < canvas->ChildCount(); ++i)
        canvas->Child(i)->SetActive(false);
    // Past the scene's first frame, which makes the pictures of hidden objects ahead.
    drawer.Draw(rt);
    const char* names[3] = {"A", "B", "C"};
    SceneObject* pics[3];
    for (int i = 0; i < 3; ++i) {
        pics[i] = SceneObject::Create(names[i], canvas);
        pics[i]->Rect().SetSizeDelta({50, 50});
        pics[i]->Rect().SetAnchoredPosition({-200.0f + 200.0f * i, 0});
        auto tex = Solid(50, i == 0 ? 255 : 0, i == 1 ? 255 : 0, i == 2 ? 255 : 0);
        pics[i]->AddComponent<Image>().SetSprite(rt.GetResources().AddSprite(names[i], tex));
    }
    const size_t one = 50 * 50 * 4;
    drawer.SetTextureBudget(one * 5 / 2);
    auto show = [&](bool a, bool b, bool c) {
        pics[0]->SetActive(a);
        pics[1]->SetActive(b);
        pics[2]->SetActive(c);
        drawer.Draw(rt);
    };

    show(true, false, false);
    show(false, true, false);
    EXPECT_EQ(drawer.CachedPictures(), 2u);
    EXPECT_EQ(drawer.CachedTextureBytes(), 2 * one);
    // A third does not fit: the first, drawn longest ago, goes.
    show(false, false, true);
    EXPECT_EQ(drawer.CachedPictures(), 2u);
    EXPECT_EQ(drawer.CachedTextureBytes(), 2 * one);
    show(false, true, false);
    EXPECT_EQ(drawer.LastStats().pictureBuilds, 0) << "the second was kept";
    // A frame that draws all three holds all three, over the budget, and draws each right.
    show(true, true, true);
    EXPECT_EQ(drawer.CachedPictures(), 3u);
    EXPECT_EQ(drawer.CachedTextureBytes(), 3 * one);
    EXPECT_EQ(d.At(120, 180), (Rgb{255, 0, 0}));
    EXPECT_EQ(d.At(320, 180), (Rgb{0, 255, 0}));
    EXPECT_EQ(d.At(520, 180), (Rgb{0, 0, 255}));
}

TEST(TextureCache, PicturesDecodedAsTheSceneLoadsAreDrawnInItsFirstFrame) {
    // A picture big enough (1.4 MB decoded) to be let go soon after it is used; between the
    // scene's load and its first frame its file goes away and the image is laid out anew.
    std::string dir = SceneFolder("prepared", {{"big", R"([{"name": "Big", "rect": {"m_sizeDelta": [300, 300]},
                                                           "scripts": [{"type": "Image", "m_sprite": "pics/big"}]}])"}});
    std::string file = dir + "/resources/pics/big.png";
    ASSERT_TRUE(Files::WriteAllBytes(file, Png::Encode(*Solid(600, 0, 160, 255))));
    Drawn d(dir);
    d.drawer->Prepare(d.rt);
    std::filesystem::remove(file);
    d.rt.FindObject("Canvas/Big")->Rect().SetSizeDelta({320, 320});
    d.drawer->Draw(d.rt);
    EXPECT_EQ(d.drawer->LastStats().pictureBuilds, 1);
    EXPECT_EQ(d.At(320, 180), (Rgb{0, 160, 255}));
}

TEST(TextureCache, AFileThatFailsToDecodeAmongAScenesFilesIsLoggedAndTheOthersAreDrawn) {
    // The damaged file's header is whole (the sprite has its size) but its pixel data does not
    // inflate.
    std::string dir = SceneFolder("damaged", {{"two", R"([
          {"name": "Good", "rect": {"m_sizeDelta": [100, 100], "m_anchoredPosition": [-150, 0]},
           "scripts": [{"type": "Image", "m_sprite": "pics/good"}]},
          {"name": "Bad", "rect": {"m_sizeDelta": [100, 100], "m_anchoredPosition": [150, 0]},
           "scripts": [{"type": "Image", "m_sprite": "pics/bad"}]}])"}});
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/good.png", Png::Encode(*Solid(200, 0, 160, 255))));
    std::vector<std::uint8_t> bad = Png::Encode(*Solid(200, 255, 80, 0));
    auto idat = std::search(bad.begin(), bad.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, bad.end());
    idat[4] = 0x7f; // the pixel data's stream header: an unknown method
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/bad.png", bad));
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared as the scene loads" : "in the first frame");
        LogCapture log;
        Drawn d(dir);
        if (prepared) d.drawer->Prepare(d.rt);
        d.drawer->Draw(d.rt);
        EXPECT_TRUE(log.Contains("cannot read the picture of sprite pics/bad"));
        EXPECT_EQ(d.drawer->LastStats().pictureBuilds, prepared ? 0 : 1);
        EXPECT_EQ(d.drawer->CachedPictures(), 1u);
        EXPECT_EQ(d.At(170, 180), (Rgb{0, 160, 255}));
    }
}

TEST(TextureCache, KeepsPicturesBetweenFramesDrawnFarApartAndForASceneThatComesBack) {
    // Two scenes of one big picture each (1.4 MB decoded: let go soon after use), drawn as a
    // headless run draws them: hundreds of frames apart.
    auto big = [](const std::string& picture) {
        return R"([{"name": "Big", "rect": {"m_sizeDelta": [300, 300]},
                    "scripts": [{"type": "Image", "m_sprite": "pics/)" + picture + R"("}]}])";
    };
    std::string dir = SceneFolder("comeback", {{"a", big("a")}, {"b", big("b")}});
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/a.png", Png::Encode(*Solid(600, 0, 160, 255))));
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/b.png", Png::Encode(*Solid(600, 255, 80, 0))));
    Drawn d(dir);
    Sdl::Drawer& drawer = *d.drawer;
    auto drawLater = [&] {
        d.rt.Run(300);
        drawer.Draw(d.rt);
    };
    drawLater();
    EXPECT_EQ(drawer.LastStats().pictureBuilds, 1);
    drawLater();
    EXPECT_EQ(drawer.LastStats().pictureBuilds, 0) << "the picture was kept between the two frames";

    ASSERT_TRUE(d.rt.LoadSceneNow("b"));
    drawLater();
    EXPECT_EQ(drawer.LastStats().pictureBuilds, 1);
    EXPECT_EQ(d.At(320, 180), (Rgb{255, 80, 0}));
    // Back in the first scene, its picture is drawn as kept, without its file.
    std::filesystem::remove(dir + "/resources/pics/a.png");
    ASSERT_TRUE(d.rt.LoadSceneNow("a"));
    drawLater();
    EXPECT_EQ(drawer.LastStats().pictureBuilds, 0);
    EXPECT_EQ(d.At(320, 180), (Rgb{0, 160, 255}));

    // With room for one picture only, the last scene's goes when the next is made.
    drawer.SetTextureBudget(300 * 300 * 4);
    ASSERT_TRUE(d.rt.LoadSceneNow("b"));
    drawLater();
    EXPECT_EQ(drawer.CachedPictures(), 1u);
    EXPECT_EQ(d.At(320, 180), (Rgb{255, 80, 0}));
}

// A scene whose pictures and texts wait to show, each in one of the ways a scene hides them until
// its moment: a popup scaled to nothing with a label, an inactive star, a sign faded out.
struct Waiting {
    Waiting() : dir(MakeAssets()), d(dir) {}
    static std::string MakeAssets() {
        std::string dir = SceneFolder("ahead", {{"waiting", R"([
              {"name": "Popup", "rect": {"m_sizeDelta": [300, 200], "m_localScale": [0, 0, 1]},
               "scripts": [{"type": "Image", "m_sprite": "pics/popup"}],
               "children": [{"name": "Label", "rect": {"m_sizeDelta": [280, 60]},
                             "scripts": [{"type": "Text", "m_text": "Well done!", "m_fontSize": 40,
                                          "m_color": "#000000"}]}]},
              {"name": "Star", "active": false, "rect": {"m_anchoredPosition": [-250, 120], "m_sizeDelta": [80, 80]},
               "scripts": [{"type": "Image", "m_sprite": "pics/star"}]},
              {"name": "Sign", "rect": {"m_anchoredPosition": [250, 120], "m_sizeDelta": [90, 60]},
               "scripts": [{"type": "FadeGroup", "m_alpha": 0}],
               "children": [{"name": "Board", "rect": {"m_sizeDelta": [90, 60]},
                             "scripts": [{"type": "Image", "m_sprite": "pics/sign"}]}]}])"},
                                                {"next", "[]"}});
        EXPECT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/popup.png", Png::Encode(*Solid(600, 0, 160, 255))));
        EXPECT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/star.png", Png::Encode(*Solid(96, 255, 200, 0))));
        EXPECT_TRUE(Files::WriteAllBytes(dir + "/resources/pics/sign.png", Png::Encode(*Solid(120, 200, 0, 0))));
        return dir;
    }
    // Draws frame after frame, as a window does; the textures made in them.
    int Frames(int count, const std::function<void(int)>& before = {}) {
        int builds = 0;
        for (int i = 0; i < count; ++i) {
            if (before) before(i);
            d.drawer->Draw(d.rt);
            const auto& st = d.drawer->LastStats();
            builds += st.pictureBuilds + st.textBuilds + st.turnedBuilds;
        }
        return builds;
    }
    SceneObject& Find(const char* path) {
        SceneObject* o = d.rt.FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    std::string dir;
    Drawn d;
};

TEST(TextureCache, WhatTheSceneHidesIsMadeAheadAtItsRestingSizeAndShowsWithoutATextureMade) {
    Waiting w;
    w.d.drawer->Prepare(w.d.rt);
    // Long enough for the unused to be swept away.
    EXPECT_EQ(w.Frames(200), 0);
    const size_t held = w.d.drawer->CachedPictures();
    EXPECT_EQ(held, 3u) << "the popup, the star and the sign, each at the size it will show at";
    EXPECT_EQ(w.d.drawer->CachedTexts(), 1u);

    // The popup grows in (past its size and back), the star is switched on, the sign fades in.
    UiRect& popup = w.Find("Canvas/Popup").Rect();
    w.Find("Canvas/Star").SetActive(true);
    FadeGroup* sign = w.Find("Canvas/Sign").GetComponent<FadeGroup>();
    int builds = w.Frames(30, [&](int i) {
        float s = i < 20 ? 1.1f * (i + 1) / 20 : 1.1f - 0.1f * std::min(i - 19, 5) / 5;
        popup.SetLocalScale({s, s, 1});
        sign->SetAlpha(std::min(1.0f, (i + 1) / 10.0f));
    });
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(w.d.drawer->CachedPictures(), held);
    // At rest every picture and the text are drawn at their own size, as a screenshot draws them.
    w.d.drawer->Draw(w.d.rt, true);
    const auto& st = w.d.drawer->LastStats();
    EXPECT_EQ(st.pictureBuilds + st.textBuilds, 0);
    EXPECT_EQ(w.d.At(320, 120), (Rgb{0, 160, 255})) << "the popup";
    EXPECT_EQ(w.d.At(70, 60), (Rgb{255, 200, 0})) << "the star";
    EXPECT_EQ(w.d.At(570, 60), (Rgb{200, 0, 0})) << "the sign";

    // In the next scene, what was made for this one ages like any picture not drawn.
    ASSERT_TRUE(w.d.rt.LoadSceneNow("next"));
    w.d.drawer->Prepare(w.d.rt);
    w.Frames(200);
    EXPECT_EQ(w.d.drawer->CachedPictures(), 0u);
    EXPECT_EQ(w.d.drawer->CachedTexts(), 0u);
}

TEST(TextureCache, ATextInAScalingPanelIsDrawnFromOneTextureUntilItsSizeHolds) {
    Waiting w;
    UiRect& popup = w.Find("Canvas/Popup").Rect();
    popup.SetLocalScale({1, 1, 1});
    EXPECT_EQ(w.Frames(2), 2) << "the popup and its label";
    // Shrinks to half and grows back: the label keeps its texture, drawn scaled.
    int texts = 0;
    for (int i = 0; i < 20; ++i) {
        float s = 1.0f - 0.5f * std::sin(3.14159f * (i + 1) / 20);
        popup.SetLocalScale({s, s, 1});
        w.d.drawer->Draw(w.d.rt);
        texts += w.d.drawer->LastStats().textBuilds;
        EXPECT_EQ(w.d.drawer->LastStats().texts, 1);
    }
    EXPECT_EQ(texts, 0);
    // A screenshot mid-way renders it at its size there.
    popup.SetLocalScale({0.7f, 0.7f, 1});
    w.d.drawer->Draw(w.d.rt, true);
    EXPECT_EQ(w.d.drawer->LastStats().textBuilds, 1);
}

TEST(TextureCache, APictureAndATextHeldAtANewSizeAreMadeOnTheWorkerAndDrawnAsAScreenshotDrawsThem) {
    Waiting w, ref;
    UiRect& popup = w.Find("Canvas/Popup").Rect();
    popup.SetLocalScale({1, 1, 1});
    EXPECT_EQ(w.Frames(2), 2) << "the popup and its label";
    const Rgb before = w.d.At(320, 180);

    // Held at a new size: drawn from the textures at hand while the worker makes them, no frame
    // making a texture; taken in at the end of a frame drawn at that size, drawn from the next.
    popup.SetLocalScale({0.6f, 0.6f, 1});
    EXPECT_EQ(w.Frames(4), 0);
    EXPECT_EQ(w.d.drawer->LastStats().images, 1);
    EXPECT_EQ(w.d.drawer->LastStats().texts, 1);
    EXPECT_EQ(w.d.At(320, 180), before) << "the popup drawn scaled from its old picture";
    w.d.drawer->WaitAside();
    EXPECT_EQ(w.Frames(1), 0);
    EXPECT_EQ(w.d.drawer->LastStats().takenIn, 2) << "the popup's picture and the label";
    const size_t pictures = w.d.drawer->CachedPictures();
    EXPECT_EQ(w.Frames(3), 0);
    EXPECT_EQ(w.d.drawer->LastStats().takenIn, 0);

    // The frame now is the one a screenshot draws with every texture made at once.
    ref.Find("Canvas/Popup").Rect().SetLocalScale({0.6f, 0.6f, 1});
    ref.d.drawer->Draw(ref.d.rt, true);
    std::vector<std::uint8_t> drawn, exact;
    ASSERT_TRUE(w.d.screen.ReadPixels(drawn));
    ASSERT_TRUE(ref.d.screen.ReadPixels(exact));
    EXPECT_TRUE(drawn == exact);

    // Made for a size the popup has left by the end of the frame after: dropped, never drawn.
    popup.SetLocalScale({0.8f, 0.8f, 1});
    EXPECT_EQ(w.Frames(4), 0);
    popup.SetLocalScale({0.9f, 0.9f, 1});
    w.d.drawer->WaitAside();
    EXPECT_EQ(w.Frames(1), 0);
    EXPECT_EQ(w.d.drawer->LastStats().takenIn, 0);
    EXPECT_EQ(w.d.drawer->CachedPictures(), pictures);

    // The cache goes with the worker busy: it is stopped and joined first.
    popup.SetLocalScale({0.7f, 0.7f, 1});
    EXPECT_EQ(w.Frames(4), 0);
    w.d.drawer.reset();
}

// As a window plays a scene that has just loaded: frame after frame a slice of its pictures
// making while it is held, every slice at the given time of the window's clock (the hold's cap
// runs from the load). The frames held.
int HoldLikeAWindow(Sdl::Drawer& drawer, Sdl::ScenePreparer::Clock::time_point now) {
    int held = 0;
    while (drawer.Preparing() && drawer.ContinuePreparing(now)) {
        ++held;
        // The workers get on between the frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return held;
}

// The whole frame as RGB bytes.
std::vector<std::uint8_t> Pixels(Drawn& d) {
    std::vector<std::uint8_t> rgb;
    EXPECT_TRUE(d.screen.ReadPixels(rgb));
    return rgb;
}

TEST(ScenePreparer, ASceneHeldForItsPicturesStartsWithThemReadyAndDrawsAsOnePreparedAtOnce) {
    Waiting once;
    once.d.drawer->Prepare(once.d.rt);
    once.d.drawer->Draw(once.d.rt);
    const Sdl::Drawer::Stats first = once.d.drawer->LastStats();

    // The scene loads at the end of a frame; until its pictures are ready no frame of it runs.
    Waiting held;
    Runtime& rt = held.d.rt;
    Sdl::Drawer& drawer = *held.d.drawer;
    auto loaded = Sdl::ScenePreparer::Clock::now();
    rt.AddSceneLoadedListener([&](const SceneInfo&) { drawer.StartPreparing(rt, loaded); });
    int updates = 0;
    int picturesAtFirstUpdate = -1;
    rt.SetBeforeUpdate([&] {
        if (updates++ == 0) picturesAtFirstUpdate = static_cast<int>(drawer.CachedPictures());
    });
    rt.SetRender([&] { drawer.Draw(rt); });
    rt.LoadScene("waiting");
    rt.Step(rt.Options().fixedDeltaTime);
    updates = 0;
    ASSERT_TRUE(drawer.Preparing());
    const long long frame = rt.FrameCount();
    HoldLikeAWindow(drawer, loaded);
    EXPECT_FALSE(drawer.Preparing());
    EXPECT_EQ(rt.FrameCount(), frame);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(drawer.CachedPictures(), 3u) << "the popup, the star and the sign, made ahead";

    rt.Step(rt.Options().fixedDeltaTime);
    EXPECT_EQ(picturesAtFirstUpdate, 3);
    const Sdl::Drawer::Stats& st = drawer.LastStats();
    EXPECT_EQ(st.pictureBuilds, first.pictureBuilds);
    EXPECT_EQ(st.textBuilds, first.textBuilds);
    EXPECT_EQ(drawer.CachedTexts(), once.d.drawer->CachedTexts());
    EXPECT_EQ(Pixels(held.d), Pixels(once.d));
}

TEST(ScenePreparer, AHoldEndsAtItsCapOrOnAFailingFileAndWhatIsLeftIsMadeAsItIsDrawn) {
    struct Case {
        const char* what;
        bool brokenSign;
        // Frames of the window's clock by the first slice (the cap is half a second).
        int lateFrames;
    } cases[] = {
        {"a file that cannot be decoded", true, 0},
        {"the cap passed before the first slice", false, 31},
        {"the cap passed, with a broken file", true, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Waiting w;
        if (c.brokenSign) WriteText(w.dir + "/resources/pics/sign.png", "not a picture");
        LogCapture log;
        auto loaded = Sdl::ScenePreparer::Clock::now();
        w.d.drawer->StartPreparing(w.d.rt, loaded);
        HoldLikeAWindow(*w.d.drawer, loaded + c.lateFrames * std::chrono::microseconds(1000000 / 60));
        EXPECT_FALSE(w.d.drawer->Preparing());
        // The scene goes on: what was not made is made as it shows.
        w.Find("Canvas/Star").SetActive(true);
        w.Find("Canvas/Sign").GetComponent<FadeGroup>()->SetAlpha(1);
        w.Find("Canvas/Popup").Rect().SetLocalScale({1, 1, 1});
        w.d.drawer->Draw(w.d.rt, true);
        EXPECT_EQ(w.d.At(320, 120), (Rgb{0, 160, 255})) << "the popup";
        EXPECT_EQ(w.d.At(70, 60), (Rgb{255, 200, 0})) << "the star";
        if (c.brokenSign) {
            EXPECT_TRUE(log.Contains("cannot read the picture of sprite")) << "the broken file, logged";
        } else {
            EXPECT_EQ(w.d.At(570, 60), (Rgb{200, 0, 0})) << "the sign";
            EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        }
    }
}

TEST(ScenePreparer, ANewRendererOrTheEndMidHoldGivesUpTheHoldCleanly) {
    Waiting w;
    auto loaded = Sdl::ScenePreparer::Clock::now();
    // A resize: the textures made so far were for the old renderer; the scene draws as unprepared.
    w.d.drawer->StartPreparing(w.d.rt, loaded);
    w.d.drawer->ContinuePreparing(loaded);
    w.d.drawer->ContinuePreparing(loaded);
    w.d.drawer->SetRenderer(w.d.screen.Renderer(), w.d.screen.Frame());
    EXPECT_FALSE(w.d.drawer->Preparing());
    w.Find("Canvas/Popup").Rect().SetLocalScale({1, 1, 1});
    w.d.drawer->Draw(w.d.rt);
    EXPECT_EQ(w.d.At(320, 120), (Rgb{0, 160, 255}));
    // A frame drawn mid-hold (a screenshot) makes what is left first, as the scene would have it.
    ASSERT_TRUE(w.d.rt.LoadSceneNow("waiting"));
    w.d.drawer->StartPreparing(w.d.rt, loaded);
    w.d.drawer->ContinuePreparing(loaded);
    w.d.drawer->Draw(w.d.rt);
    EXPECT_FALSE(w.d.drawer->Preparing());
    EXPECT_EQ(w.d.drawer->CachedPictures(), 3u) << "the popup, the star and the sign";
    // Quitting mid-hold: the drawer goes with its workers.
    w.d.drawer->StartPreparing(w.d.rt, loaded);
    w.d.drawer->ContinuePreparing(loaded);
    w.d.drawer->ContinuePreparing(loaded);
    w.d.drawer.reset();
}

} // namespace
