// Screens taller than wide: the canvas scaler's portrait reference and the portrait placements
// scene objects carry beside their rectangle.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"
#include "support/vec_support.h"

using namespace Platform;
using nlohmann::json;

namespace {
using TestSupport::ExpectNear;

// A canvas like the scenes': 1920 x 1080, expanding, 1080 x 1920 on portrait screens.
SceneObject* MakeCanvas(bool portraitReference = true) {
    auto* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    if (portraitReference) scaler.SetPortraitReferenceResolution({1080, 1920});
    return root;
}

// A cart in the lower-right corner of a landscape screen, at the bottom centre of a portrait one,
// larger there; its rotation is not given for portrait, so it stays.
const char* kCart = R"({"name": "Cart",
  "rect": {"m_anchorMin": [1, 0], "m_anchorMax": [1, 0], "m_pivot": [1, 0], "m_anchoredPosition": [-20, 30],
           "m_sizeDelta": [400, 300], "m_rotation": 5},
  "portrait": {"m_anchorMin": [0.5, 0], "m_anchorMax": [0.5, 0], "m_pivot": [0.5, 0], "m_anchoredPosition": [0, 60],
               "m_sizeDelta": [500, 360]}})";
} // namespace

TEST(PortraitLayout, ScalerPicksTheReferenceByTheScreensShape) {
    struct Case {
        Vec2 screen;
        bool portraitReference;
        float factor;
    };
    const Case cases[] = {
        {{1280, 720}, true, 1280.0f / 1920},
        {{2560, 1080}, true, 1080.0f / 1080},
        // A square screen is not taller than wide.
        {{1000, 1000}, true, 1000.0f / 1920},
        {{720, 1280}, true, 720.0f / 1080},
        {{768, 1024}, true, 1024.0f / 1920},
        // Without a portrait reference the landscape one fits the screen's width.
        {{720, 1280}, false, 720.0f / 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        Runtime rt{RuntimeOptions{"", c.screen}};
        SceneObject* canvas = MakeCanvas(c.portraitReference);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.factor, 1e-4);
        ExpectNear(canvas->Rect().Size(), c.screen / c.factor, 1e-2f);
    }
}

TEST(PortraitLayout, ObjectsTakeThePlacementOfTheScreenTheyAreBuiltOn) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}}) {
        Runtime rt{RuntimeOptions{"", screen}};
        LogCapture log;
        SceneObject* canvas = MakeCanvas();
        ObjectLoader loader(rt.GetResources(), "test");
        SceneObject* cart = loader.LoadObject(json::parse(kCart), *canvas);
        ASSERT_NE(cart, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(cart->Rect().HasPortraitPlacement());
        const UiRect& r = cart->Rect();
        EXPECT_EQ(r.RotationZ(), 5);
        if (screen.x > screen.y) {
            EXPECT_EQ(r.AnchorMin(), Vec2(1, 0));
            EXPECT_EQ(r.Pivot(), Vec2(1, 0));
            EXPECT_EQ(r.SizeDelta(), Vec2(400, 300));
        } else {
            EXPECT_EQ(r.AnchorMin(), Vec2(0.5f, 0));
            EXPECT_EQ(r.AnchoredPosition(), Vec2(0, 60));
            EXPECT_EQ(r.SizeDelta(), Vec2(500, 360));
            EXPECT_EQ(r.Pivot(), Vec2(0.5f, 0));
            // Canvas 1080 x 1920 on 720 x 1280 pixels: the lower edge 40 px up, centred.
            ExpectNear(r.WorldPosition(), {360, 40});
        }
    }
}

TEST(PortraitLayout, TurningTheScreenSwapsPlacementsAndKeepsWhatMovedInEach) {
    Runtime rt{RuntimeOptions{"", {1280, 720}}};
    SceneObject* canvas = MakeCanvas();
    ObjectLoader loader(rt.GetResources(), "test");
    SceneObject* cart = loader.LoadObject(json::parse(kCart), *canvas);
    // One object without a portrait placement stays put through every turn.
    SceneObject* plain = loader.LoadObject(
        json::parse(R"({"name": "Plain", "rect": {"m_anchoredPosition": [7, 8]}})"), *canvas);
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(plain, nullptr);
    cart->Rect().SetAnchoredPosition({-50, 30});

    rt.SetScreenSize({720, 1280});
    EXPECT_EQ(cart->Rect().AnchoredPosition(), Vec2(0, 60));
    EXPECT_EQ(cart->Rect().AnchorMin(), Vec2(0.5f, 0));
    cart->Rect().SetAnchoredPosition({10, 90});
    // A resize that keeps the shape changes nothing.
    rt.SetScreenSize({1080, 2400});
    EXPECT_EQ(cart->Rect().AnchoredPosition(), Vec2(10, 90));

    rt.SetScreenSize({1920, 1080});
    EXPECT_EQ(cart->Rect().AnchoredPosition(), Vec2(-50, 30));
    EXPECT_EQ(cart->Rect().AnchorMin(), Vec2(1, 0));
    EXPECT_EQ(cart->Rect().PlacementFor(ScreenLayout::Portrait).anchoredPosition, Vec2(10, 90));
    rt.SetScreenSize({720, 1280});
    EXPECT_EQ(cart->Rect().AnchoredPosition(), Vec2(10, 90));
    EXPECT_EQ(plain->Rect().AnchoredPosition(), Vec2(7, 8));
}

TEST(PortraitLayout, FaultyPortraitDataIsLoggedAndTheObjectKeepsItsOnePlacement) {
    const char* cases[] = {
        R"("portrait": [0, 60])",
        R"("portrait": {"m_anchoredPosition": [0, 60], "m_sizeDelta": "big"})",
        R"("portrait": {"m_anchoredPosition": [0, 60], "m_size": [10, 10]})",
    };
    for (const char* portrait : cases) {
        SCOPED_TRACE(portrait);
        Runtime rt{RuntimeOptions{"", {720, 1280}}};
        LogCapture log;
        SceneObject* canvas = MakeCanvas();
        ObjectLoader loader(rt.GetResources(), "scene.json");
        const std::string node =
            std::string(R"({"name": "Cart", "rect": {"m_anchoredPosition": [-20, 30]}, )") + portrait + "}";
        SceneObject* cart = loader.LoadObject(json::parse(node), *canvas);
        ASSERT_NE(cart, nullptr);
        EXPECT_FALSE(cart->Rect().HasPortraitPlacement());
        EXPECT_EQ(cart->Rect().AnchoredPosition(), Vec2(-20, 30));
        EXPECT_TRUE(log.Contains(std::string("scene.json: root (Cart)/portrait")));
        EXPECT_TRUE(log.Contains(ObjectLoader::PortraitIgnored));
    }
}

TEST(PortraitLayout, TemplatesAndCopiesCarryThePortraitPlacement) {
    // An instance's portrait fields go over its template's, member by member.
    json merged = MergeTemplateNode(
        json::parse(
            R"({"name": "Good", "rect": {"m_sizeDelta": [120, 120]}, "portrait": {"m_sizeDelta": [150, 150], "m_anchoredPosition": [1, 2]}})"),
        json::parse(
            R"({"template": "goods/good", "rect": {"m_anchoredPosition": [5, 5]}, "portrait": {"m_anchoredPosition": [9, 9]}})"));
    EXPECT_EQ(merged["portrait"],
              json::parse(R"({"m_sizeDelta": [150, 150], "m_anchoredPosition": [9, 9]})"));

    // A copy made on a portrait screen keeps both placements and turns like the original.
    Runtime rt{RuntimeOptions{"", {720, 1280}}};
    SceneObject* canvas = MakeCanvas();
    ObjectLoader loader(rt.GetResources(), "test");
    SceneObject* cart = loader.LoadObject(json::parse(kCart), *canvas);
    ASSERT_NE(cart, nullptr);
    SceneObject* copy = Instantiate(*cart, canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rect().AnchoredPosition(), Vec2(0, 60));
    rt.SetScreenSize({1280, 720});
    EXPECT_EQ(copy->Rect().AnchoredPosition(), Vec2(-20, 30));
    EXPECT_EQ(copy->Rect().SizeDelta(), Vec2(400, 300));
}
