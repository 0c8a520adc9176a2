#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Pixels.h"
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

// The shapes fixture drawn in memory at a given screen size.
class Shapes {
  public:
    Shapes(int width, int height) {
        RuntimeOptions o;
        o.assetsDir = std::string(BuildPaths::Fixtures()) + "/window/shapes";
        o.screenSize = {static_cast<float>(width), static_cast<float>(height)};
        rt = std::make_unique<Runtime>(o);
        EXPECT_TRUE(rt->LoadBuildList());
        EXPECT_TRUE(rt->LoadSceneNow("shapes"));
        EXPECT_TRUE(screen.OpenHeadless(width, height));
        drawer = std::make_unique<Sdl::Drawer>(screen.Renderer(), screen.Frame(),
                                               std::string(BuildPaths::Assets()) + "/fonts");
    }
    Picture Draw() {
        drawer->Draw(*rt);
        Picture p;
        p.width = screen.Width();
        p.height = screen.Height();
        EXPECT_TRUE(screen.ReadPixels(p.rgb));
        return p;
    }
    // A point given in the canvas's reference units (640 x 360, origin at the centre) on the screen.
    Vec2 At(Vec2 ref) const {
        float f = screen.Width() / 640.0f;
        return {screen.Width() / 2.0f + ref.x * f, screen.Height() / 2.0f + ref.y * f};
    }

    // Members are destroyed in reverse order, so the drawer goes before the screen whose renderer
    // its textures belong to.
    std::unique_ptr<Runtime> rt;
    Sdl::Screen screen;
    std::unique_ptr<Sdl::Drawer> drawer;
};

struct Probe {
    const char* what;
    Vec2 ref;
    Rgb expected;
    int tolerance;
};

// The points are chosen to tell right from nearly right. A square turned by 45 degrees reaches
// about 1.41 times half its side along the axes but no longer fills its old corners: 50 units
// right of its centre is inside, 36 right and 36 up is outside. Black at half alpha over white
// gives 255 / 2, about 128, with 1 allowed for rounding.
const Probe g_probes[] = {
    {"background", {0, 0}, {255, 255, 255}, 0},
    {"plain red rectangle (the inactive black one over it is not drawn)", {-200, 100}, {255, 0, 0}, 0},
    {"8 px blue sprite stretched", {-40, 120}, {0, 0, 255}, 0},
    {"opaque half of a sprite", {175, 100}, {255, 0, 0}, 0},
    {"transparent half of a sprite", {235, 100}, {255, 255, 255}, 0},
    {"black at half alpha through a fade group", {-200, -80}, {128, 128, 128}, 1},
    {"white sprite tinted green", {-100, -80}, {0, 255, 0}, 0},
    {"bar inside its mask", {0, -80}, {0, 255, 0}, 0},
    {"bar outside its mask", {60, -80}, {255, 255, 255}, 0},
    {"hidden mask graphic", {0, -50}, {255, 255, 255}, 0},
    {"rotated square, centre", {200, -80}, {0, 0, 255}, 0},
    {"rotated square, inside the diamond beyond the unrotated edge", {250, -80}, {0, 0, 255}, 0},
    {"rotated square, corner of the unrotated square", {236, -44}, {255, 255, 255}, 0},
    {"rotated sprite, centre", {-100, 150}, {0, 0, 255}, 0},
    {"rotated sprite, inside the diamond beyond the unrotated edge", {-83, 150}, {0, 0, 255}, 0},
    {"rotated sprite, corner of the unrotated square", {-87, 163}, {255, 255, 255}, 0},
    {"mirrored sprite, transparent half now on the left", {-110, -150}, {255, 255, 255}, 0},
    {"mirrored sprite, opaque half now on the right", {-90, -150}, {255, 0, 0}, 0},
    {"later sibling drawn over", {-200, -150}, {255, 0, 255}, 0},
    {"earlier sibling around it", {-215, -150}, {255, 255, 0}, 0},
};

class DrawnShapes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DrawnShapes, PixelsShowTheScene) {
    auto [w, h] = GetParam();
    Shapes s(w, h);
    Picture p = s.Draw();
    for (const auto& probe : g_probes) {
        Vec2 at = s.At(probe.ref);
        // Read only for the failure message; Near makes the decision.
        Rgb c = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(p.Near(static_cast<int>(at.x), static_cast<int>(at.y), probe.expected, probe.tolerance))
            << probe.what << " at " << w << "x" << h << ": got " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_P(DrawnShapes, TextIsDrawnInsideItsRectangle) {
    auto [w, h] = GetParam();
    Shapes s(w, h);
    Picture p = s.Draw();
    // The label's rectangle spans (0..200, -170..-130) in reference units.
    auto darkIn = [&](Vec2 lo, Vec2 hi) {
        Vec2 a = s.At(lo), b = s.At(hi);
        // Counts pixels with little red. That is dark text on the white background, but it would
        // also be a blue or green shape, so the boxes passed in have to keep clear of those.
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                n += p.At(x, y).r < 100;
        return n;
    };
    // A lower bound, not an exact number, because the count changes with the screen size and the
    // shape of the letters.
    EXPECT_GT(darkIn({60, -170}, {140, -130}), 20);
    // Just above and just below (the diamond's tip reaches down to x 150 and beyond).
    EXPECT_EQ(darkIn({0, -128}, {150, -110}), 0);
    EXPECT_EQ(darkIn({0, -179}, {200, -172}), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DrawnShapes,
                         ::testing::Values(std::pair{1280, 720}, std::pair{640, 360}), [](const auto& info) {
                             // Names the tests after their size, as in 1280x720. GoogleTest
                             // accepts only letters, digits and underscores here.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(Drawer, AResizedFrameLaysTheSceneOutAgain) {
    Shapes s(1280, 720);
    s.Draw();
    ASSERT_TRUE(s.screen.Resize(640, 360));
    s.drawer->SetRenderer(s.screen.Renderer(), s.screen.Frame());
    s.rt->SetScreenSize({640, 360});
    Picture p = s.Draw();
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.At(120, 280), (Rgb{255, 0, 0}));
    EXPECT_EQ(p.At(320, 280), (Rgb{0, 0, 255}));
    EXPECT_GT(s.drawer->LastStats().pictureBuilds, 0) << "textures of the old renderer are gone";
}

TEST(Drawer, PicturesAndTextsAreMadeOnceAtTheirDrawnSize) {
    Shapes s(1280, 720);
    s.Draw();
    const auto first = s.drawer->LastStats();
    EXPECT_EQ(first.pictureBuilds, 3); // blue, halfred, white; the missing sprite is a plain rectangle
    EXPECT_EQ(first.turnedBuilds, 2);  // the rotated and the mirrored sprite
    EXPECT_EQ(first.textBuilds, 1);
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 0);
    EXPECT_EQ(s.drawer->LastStats().turnedBuilds, 0);
    EXPECT_EQ(s.drawer->LastStats().textBuilds, 0);
    EXPECT_EQ(s.drawer->LastStats().images, first.images);

    // Moving a rotated picture keeps its texture; turning it further makes a new one.
    SceneObject* turned = s.rt->FindObject("Canvas/TurnedBlue");
    turned->Rect().SetAnchoredPosition({-90, 150});
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().turnedBuilds, 0);
    // Turned further, it is drawn from its upright picture while it turns, and made on the worker
    // once the turn has been drawn for three frames (a tween slowly passing its peak is still
    // turning), never in a frame.
    turned->Rect().SetRotationZ(30);
    for (int i = 0; i < 4; ++i) {
        s.Draw();
        EXPECT_EQ(s.drawer->LastStats().turnedBuilds, 0) << i;
    }
    s.drawer->WaitAside();
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().turnedBuilds, 0);
    EXPECT_EQ(s.drawer->LastStats().takenIn, 1);

    // A new size makes a new texture once the size holds; the same size again reuses it.
    SceneObject* blue = s.rt->FindObject("Canvas/Blue");
    blue->Rect().SetSizeDelta({120, 60});
    for (int i = 0; i < 4; ++i) {
        s.Draw();
        EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 0) << i;
    }
    s.drawer->WaitAside();
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().pictureBuilds + s.drawer->LastStats().takenIn, 1);
    blue->Rect().SetSizeDelta({100, 60});
    for (int i = 0; i < 5; ++i) {
        s.Draw();
        EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 0) << i;
    }

    s.rt->FindObject("Canvas/Label")->GetComponent<Text>()->SetText("Goodbye");
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().textBuilds, 1);
}

TEST(Drawer, TexturesNotDrawnForAWhileAreLetGo) {
    Shapes s(640, 360);
    s.Draw();
    EXPECT_GT(s.drawer->CachedPictures(), 0u);
    EXPECT_EQ(s.drawer->CachedTexts(), 1u);
    // With the canvas inactive nothing asks for the textures any more. The runtime is not stepped,
    // so the 200 draws alone have to be enough to let them go.
    s.rt->FindObject("Canvas")->SetActive(false);
    for (int i = 0; i < 200; ++i)
        s.Draw();
    EXPECT_EQ(s.drawer->CachedPictures(), 0u);
    EXPECT_EQ(s.drawer->CachedTurned(), 0u);
    EXPECT_EQ(s.drawer->CachedTexts(), 0u);
}

TEST(Drawer, APictureGrowingEveryFrameIsDrawnFromAFewLevelsAndMadeAtItsSizeOnceItHolds) {
    Shapes s(1280, 720);
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 512;
    tex->rgba.assign(static_cast<size_t>(512) * 512 * 4, 255);
    Sprite* sprite = s.rt->GetResources().AddSprite("made/big", tex);
    SceneObject* red = s.rt->FindObject("Canvas/Red");
    red->GetComponent<Image>()->SetSprite(sprite);
    s.Draw();
    int builds = 0;
    for (int i = 1; i <= 60; ++i) {
        red->Rect().SetSizeDelta({40.0f + i * 3, 40.0f + i * 3});
        s.Draw();
        builds += s.drawer->LastStats().pictureBuilds;
    }
    EXPECT_LE(builds, 8) << "a texture for every size of the tween";
    for (int i = 0; i < 2; ++i) {
        s.Draw();
        EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 0) << "a size held a few frames may be a tween's peak";
    }
    s.Draw();
    EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 1) << "made at its own size once it holds";

    // An exact draw (a screenshot) makes the picture at its size even while it grows.
    red->Rect().SetSizeDelta({300, 300});
    s.Draw();
    red->Rect().SetSizeDelta({301, 301});
    s.drawer->Draw(*s.rt, true);
    EXPECT_EQ(s.drawer->LastStats().pictureBuilds, 1);
}

TEST(Drawer, PicturesMadeInCodeAreRedrawnWhenTheirPixelsChange) {
    Shapes s(640, 360);
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2;
    // 2 x 2 pixels of 4 bytes, all zero; the loop then sets each fourth byte, the alpha, to make
    // them opaque.
    tex->rgba.assign(16, 0);
    for (int i = 0; i < 4; ++i)
        tex->rgba[static_cast<size_t>(i) * 4 + 3] = 255; // black
    Sprite* sprite = s.rt->GetResources().AddSprite("made/pixels", tex);
    s.rt->FindObject("Canvas/Red")->GetComponent<Image>()->SetSprite(sprite);
    Vec2 at = s.At({-200, 100});
    // The tint multiplies the sprite's colour, so black stays black here, and the red pixels set
    // later come out as full red.
    EXPECT_EQ(s.Draw().At(static_cast<int>(at.x), static_cast<int>(at.y)), (Rgb{0, 0, 0}))
        << "a black sprite under a red tint is black";
    for (int i = 0; i < 4; ++i)
        tex->rgba[static_cast<size_t>(i) * 4] = 255; // now red
    // The pixels were changed in place in the same texture object, so the raised version is what
    // marks them as new.
    ++tex->version;
    EXPECT_EQ(s.Draw().At(static_cast<int>(at.x), static_cast<int>(at.y)), (Rgb{255, 0, 0}));
}

TEST(Drawer, ResamplingKeepsSolidColoursAndEdgesOfTransparentPictures) {
    // A white pixel next to a fully transparent black one: shrinking must not darken the white.
    std::vector<std::uint8_t> src = {255, 255, 255, 255, 0, 0, 0, 0};
    std::vector<std::uint32_t> out;
    Platform::ResamplePixels(src.data(), 2, 1, 1, 1, out);
    ASSERT_EQ(out.size(), 1u);
    // Colours are weighted by alpha, so the transparent pixel adds no black; a plain average would
    // give grey. Only the alpha is halved, 255 / 2 being about 128, and it sits in the top byte.
    EXPECT_EQ(out[0] & 0xffffff, 0xffffffu);
    EXPECT_NEAR(static_cast<int>(out[0] >> 24), 128, 1);
    // Growing a solid picture keeps it solid.
    std::vector<std::uint8_t> solid(4 * 4 * 4);
    for (size_t i = 0; i < solid.size(); i += 4) {
        solid[i] = 10;
        solid[i + 1] = 200;
        solid[i + 2] = 30;
        solid[i + 3] = 255;
    }
    // Neither 37 nor 23 is a multiple of 4, so most output pixels fall between source pixels. Each
    // must still be 0xff0ac81e, which is alpha 255 followed by 10, 200 and 30. The vector still
    // holds the earlier result, which the call has to replace.
    Platform::ResamplePixels(solid.data(), 4, 4, 37, 23, out);
    for (auto v : out)
        ASSERT_EQ(v, 0xff0ac81eu);
}

TEST(Drawer, ShrinkingFarAveragesEveryPixelInsteadOfPickingSome) {
    // One-pixel black and white stripes, opaque, shrunk by several factors: every output pixel
    // covers many stripes, so it is mid grey; sampling only a few source pixels would give
    // black or white bands.
    struct Case {
        int width, height, outWidth, outHeight;
    };
    // From about 8 source columns for each output column (97 to 12) to about 29 (200 to 7), with
    // factors that are not whole numbers.
    for (Case c : {Case{64, 64, 5, 5}, Case{200, 120, 7, 9}, Case{97, 33, 12, 4}}) {
        std::vector<std::uint8_t> src(static_cast<size_t>(c.width) * c.height * 4);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                auto* p = &src[(static_cast<size_t>(y) * c.width + x) * 4];
                // Odd columns are white and even ones black, so the stripes run vertically.
                p[0] = p[1] = p[2] = x % 2 ? 255 : 0;
                p[3] = 255;
            }
        std::vector<std::uint32_t> out;
        Platform::ResamplePixels(src.data(), c.width, c.height, c.outWidth, c.outHeight, out);
        // Checked first, since the loop below would pass on an empty result.
        ASSERT_EQ(out.size(), static_cast<size_t>(c.outWidth) * c.outHeight);
        for (auto v : out) {
            ASSERT_EQ(v >> 24, 255u) << c.width << "x" << c.height;
            // The lowest byte stands for all three colours, as the source is pure grey. The 20
            // leaves room for output pixels that cover uneven shares of black and white.
            ASSERT_NEAR(static_cast<int>(v & 255), 128, 20) << c.width << "x" << c.height;
        }
    }
}

// Each kind of change to the shapes scene, drawn by changed regions and compared with a drawer
// that draws every frame whole; then a frame without changes, which draws nothing.
struct ChangeCase {
    const char* name;
    // made: a 4 x 4 white sprite made in code
    std::function<void(Runtime&, Sprite& made)> change;
    // The change covers the screen: the frame is drawn whole.
    bool whole = false;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PartialRedraw : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PartialRedraw, GivesTheSamePixelsAsAWholeFrame) {
    Shapes s(640, 360);
    Sdl::Screen fullScreen;
    ASSERT_TRUE(fullScreen.OpenHeadless(640, 360));
    Sdl::Drawer full(fullScreen.Renderer(), fullScreen.Frame(), std::string(BuildPaths::Assets()) + "/fonts");
    full.SetKeepsFrame(false);
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 4;
    tex->rgba.assign(64, 255);
    Sprite* made = s.rt->GetResources().AddSprite("made/white", tex);
    auto same = [&](const char* when) {
        // What the caches' workers make is taken in by both in the same frame.
        s.drawer->WaitAside();
        full.WaitAside();
        Picture a = s.Draw();
        full.Draw(*s.rt);
        Picture b;
        ASSERT_TRUE(fullScreen.ReadPixels(b.rgb));
        EXPECT_TRUE(a.rgb == b.rgb) << GetParam().name << ", " << when;
    };
    same("first frame");
    EXPECT_TRUE(s.drawer->LastStats().full);
    // A picture that changes size or turn is drawn from a level first, then made once the change
    // has been drawn for three frames.
    for (int step = 0; step < 3; ++step) {
        GetParam().change(*s.rt, *made);
        same("changed");
        EXPECT_EQ(s.drawer->LastStats().full, GetParam().whole) << GetParam().name;
        for (int i = 0; i < 3; ++i)
            same("holding");
    }
    same("unchanged");
    EXPECT_EQ(s.drawer->LastStats().redrawnPixels, 0) << GetParam().name;
}

SceneObject& Find(Runtime& rt, const char* path) {
    SceneObject* o = rt.FindObject(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

const ChangeCase g_changes[] = {
    {"Moved", [](Runtime& rt, Sprite&) { Find(rt, "Canvas/Blue").Rect().SetAnchoredPosition({-20, 110}); }},
    {"Grown", [](Runtime& rt, Sprite&) {
         UiRect& r = Find(rt, "Canvas/Blue").Rect();
         r.SetSizeDelta(r.SizeDelta() + Vec2{7, 3});
     }},
    {"Recoloured", [](Runtime& rt, Sprite&) { Find(rt, "Canvas/Tinted").GetComponent<Image>()->SetColor({1, 0, 1, 0.5f}); }},
    {"Faded", [](Runtime& rt, Sprite&) {
         FadeGroup* g = Find(rt, "Canvas/Faded").GetComponent<FadeGroup>();
         g->SetAlpha(g->Alpha() * 0.7f);
     }},
    {"OrderSwappedInPlace", [](Runtime& rt, Sprite&) { Find(rt, "Canvas/Over").SetSiblingIndex(Find(rt, "Canvas/Under").SiblingIndex()); }},
    {"Switched", [](Runtime& rt, Sprite&) {
         SceneObject& o = Find(rt, "Canvas/Red");
         o.SetActive(!o.ActiveSelf());
     }},
    {"Retexted", [](Runtime& rt, Sprite&) {
         Text* t = Find(rt, "Canvas/Label").GetComponent<Text>();
         t->SetText(t->GetText() + "!");
     }},
    // The turned texture keeps its size and is filled again in place.
    {"TurnedTheOtherWay", [](Runtime& rt, Sprite&) {
         UiRect& r = Find(rt, "Canvas/TurnedBlue").Rect();
         r.SetRotationZ(-r.RotationZ());
     }},
    {"TurnedPicturesPixels", [](Runtime& rt, Sprite& made) {
         Find(rt, "Canvas/TurnedBlue").GetComponent<Image>()->SetSprite(&made);
         made.GetTexture()->rgba[1] ^= 0x80;
         ++made.GetTexture()->version;
     }},
    {"MaskMoved", [](Runtime& rt, Sprite&) {
         UiRect& r = Find(rt, "Canvas/Window").Rect();
         r.SetAnchoredPosition(r.AnchoredPosition() + Vec2{5, 3});
     }},
    {"BackgroundRecoloured", [](Runtime& rt, Sprite&) {
         Image* bg = Find(rt, "Canvas/Background").GetComponent<Image>();
         Color c = bg->GetColor();
         bg->SetColor({c.r, c.g * 0.9f, c.b, 1});
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Changes, PartialRedraw, ::testing::ValuesIn(g_changes),
                         [](const auto& info) { return std::string(info.param.name); });

// The game played from the menu into the lobby and an aisle, each frame drawn twice: by a drawer
// that redraws only what changed, and by one that draws every frame whole. Every frame and every
// screenshot must be the same bytes; the screen is resized midway.
TEST(Drawer, RedrawingOnlyTheChangesGivesTheSamePixelsAsAFullRedraw) {
    setenv("LARKMOOR_RANDOM_SEED", "11", 1);
    setenv("LARKMOOR_HOUSE_ADS", "off", 1);
    DataFolder::SetPath(FreshDir("partial_redraw"));
    LinkOpener::SetMode(LinkMode::Record);
    RuntimeOptions o;
    o.assetsDir = BuildPaths::Assets();
    o.screenSize = {640, 360};
    Runtime rt(o);
    ASSERT_TRUE(rt.LoadBuildList());
    Sdl::Screen partialScreen, fullScreen;
    ASSERT_TRUE(partialScreen.OpenHeadless(640, 360));
    ASSERT_TRUE(fullScreen.OpenHeadless(640, 360));
    Sdl::Drawer partial(partialScreen.Renderer(), partialScreen.Frame(),
                        std::string(BuildPaths::Assets()) + "/fonts");
    Sdl::Drawer full(fullScreen.Renderer(), fullScreen.Frame(), std::string(BuildPaths::Assets()) + "/fonts");
    full.SetKeepsFrame(false);

    int frames = 0, partialFrames = 0, mismatches = 0;
    long long redrawn = 0, pixels = 0;
    std::vector<std::uint8_t> a, b;
    auto drawBoth = [&](bool exact) {
        // What the caches' workers make is taken in by both in the same frame.
        partial.WaitAside();
        full.WaitAside();
        partial.Draw(rt, exact);
        full.Draw(rt, exact);
        ASSERT_TRUE(full.LastStats().full);
        ASSERT_TRUE(partialScreen.ReadPixels(a));
        ASSERT_TRUE(fullScreen.ReadPixels(b));
        ++frames;
        partialFrames += partial.LastStats().full ? 0 : 1;
        redrawn += partial.LastStats().redrawnPixels;
        pixels += static_cast<long long>(partialScreen.Width()) * partialScreen.Height();
        if (a == b) return;
        if (++mismatches > 3) return;
        size_t i = 0;
        while (i < a.size() && a[i] == b[i])
            ++i;
        int at = static_cast<int>(i / 3);
        ADD_FAILURE() << "frame " << rt.FrameCount() << " of " << rt.ActiveScene().name << (exact ? " (exact)" : "")
                      << " differs first at x " << at % partialScreen.Width() << ", y "
                      << at / partialScreen.Width() << " (" << partial.LastStats().regions << " regions)";
    };
    InputScript script;
    ASSERT_TRUE(script.Parse(R"(wait 0.8
tap Engine/PrivacyPolicyManager(Clone)/Panel/Accept
wait 0.5
tap Canvas/Title/Play
wait 1.5
screenshot lobby.png
wait 0.5
tap Canvas/Root/Main/Street/Entrance_fruit
wait 1.2
drag Canvas@-243,310 Canvas@750,-304 0.25
wait 0.3
drag Canvas@110,310 Canvas@0,0 0.4
wait 0.6
screenshot aisle.png
drag Canvas@464,310 Canvas@750,-304 0.25
wait 0.5
)"));
    script.SetScreenshotHandler([&](const std::string&) {
        drawBoth(true);
        return true;
    });
    rt.SetBeforeUpdate([&] { script.Tick(rt); });
    rt.SetRender([&] { drawBoth(false); });
    ASSERT_TRUE(rt.LoadSceneNow(rt.BuildList().front()));
    bool resized = false, moved = false;
    while (!script.Finished() && !script.Failed() && frames < 4000) {
        // In the lobby, one thing moving by itself besides what the lobby animates.
        if (rt.ActiveScene().name == "lobby") {
            if (SceneObject* person = rt.FindObject("Canvas/Root/Main/Street/CashierPerson")) {
                Vec2 p = person->Rect().AnchoredPosition();
                person->Rect().SetAnchoredPosition(p + Vec2{rt.FrameCount() % 20 < 10 ? 4.0f : -4.0f, 0});
                moved = true;
            }
        }
        // The window made larger in the aisle.
        if (!resized && rt.ActiveScene().name == "aisle_fruit" && script.CurrentLine() >= 12) {
            ASSERT_TRUE(partialScreen.Resize(800, 450));
            ASSERT_TRUE(fullScreen.Resize(800, 450));
            partial.SetRenderer(partialScreen.Renderer(), partialScreen.Frame());
            full.SetRenderer(fullScreen.Renderer(), fullScreen.Frame());
            rt.SetScreenSize({800, 450});
            resized = true;
        }
        rt.Step(o.fixedDeltaTime);
    }
    ASSERT_FALSE(script.Failed()) << script.Error();
    EXPECT_TRUE(moved && resized);
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames";
    // Most frames change a small part of the screen.
    EXPECT_GT(partialFrames, frames / 2);
    EXPECT_LT(redrawn, pixels / 2);
}

} // namespace
