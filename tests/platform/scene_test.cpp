/*
 * Loads fixture scenes and templates and checks what they turn into: the order of script
 * callbacks, the references between objects and the messages for faulty files. Recorder scripts
 * append their callbacks to the list behind Calls(), which all tests share, so it is cleared
 * before the part under test. LoadSceneNow switches at once, while LoadScene waits for the end of
 * the frame, so a Step must follow it before the new scene can be seen.
 */
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"
#include "platform_support.h"

using namespace Platform;
using PlatformTest::Calls;
using PlatformTest::Recorder;
using Strings = std::vector<std::string>;

namespace {
const std::string kAssets = std::string(BuildPaths::Fixtures()) + "/platform/assets";

// The log comes before the Runtime so that it also catches what is said while the Runtime is built
// and torn down. The build list is loaded before each test, and a failure there ends the test
// early.
struct Scenes : ::testing::Test {
    LogCapture log;
    Runtime rt{RuntimeOptions{kAssets}};
    void SetUp() override {
        Calls().clear();
        ASSERT_TRUE(rt.LoadBuildList());
    }
};
} // namespace

TEST_F(Scenes, LoadAtEndOfFrameAnnouncesIndexAfterAwakeBeforeStart) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    rt.KeepAcrossLoads(rt.FindObject("Keeper"));
    std::vector<SceneInfo> seen;
    // The listener writes into the same list as the scripts, which puts the announcement in
    // sequence with their callbacks.
    rt.AddSceneLoadedListener([&](const SceneInfo& s) {
        seen.push_back(s);
        Calls().push_back("loaded " + s.name);
    });
    // Lets the first scene's start-up calls pass, so the list cleared below holds nothing but the
    // frame that changes scenes.
    rt.Step(1 / 60.f);
    Calls().clear();

    rt.LoadScene("second");
    EXPECT_NE(rt.FindObject("Old"), nullptr) << "the old scene stays until the frame ends";
    rt.Step(1 / 60.f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].buildIndex, 1);
    EXPECT_EQ(rt.ActiveScene().name, "second");
    EXPECT_EQ(rt.FindObject("Old"), nullptr);
    EXPECT_NE(rt.FindObject("Keeper"), nullptr) << "kept objects survive";

    // The old scene gets its last Update before it is disabled and destroyed. Each new object then
    // gets Awake directly followed by OnEnable, the shelf before the apple below it, and the
    // listener comes last. The keeper has no OnDisable or OnDestroy, and no Start appears yet.
    Strings expected{"keeper.Update", "old.Update",     "old.OnDisable", "old.OnDestroy",
                     "shelf.Awake",   "shelf.OnEnable", "apple.Awake",   "apple.OnEnable",
                     "good.Awake",    "good.OnEnable",  "loaded second"};
    EXPECT_EQ(Calls(), expected);
    Calls().clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(Calls().front(), "shelf.Start");
}

TEST_F(Scenes, TheLastSceneAskedForInAFrameLoadsAtItsEnd) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    rt.Step(1 / 60.f);
    // Asked for again and again in one frame: the last wins.
    rt.LoadScene("second");
    // Asking for the scene already playing counts as a request too; it is simply replaced by the
    // next one.
    rt.LoadScene("first");
    rt.LoadScene("second");
    rt.Step(1 / 60.f);
    EXPECT_EQ(rt.ActiveScene().name, "second");
    EXPECT_NE(rt.FindObject("Canvas/Shelf/Apple"), nullptr);

    // One loaded at once meanwhile does not stand in for the one asked for.
    rt.LoadScene("first");
    // The immediate load leaves the waiting request in place, so the next Step still changes to
    // "first".
    ASSERT_TRUE(rt.LoadSceneNow("second"));
    EXPECT_EQ(rt.ActiveScene().name, "second");
    rt.Step(1 / 60.f);
    EXPECT_EQ(rt.ActiveScene().name, "first");
    EXPECT_NE(rt.FindObject("Old"), nullptr);

    // A scene that is not there keeps the one playing, said at the frame's end.
    rt.LoadScene("missing");
    // Nothing is looked up at the moment of asking, so no error can be there before the Step.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    rt.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("scene 'missing' not found"));
    EXPECT_EQ(rt.ActiveScene().name, "first");
    EXPECT_NE(rt.FindObject("Old"), nullptr);
}

TEST_F(Scenes, TemplateInstancesTakeOverridesAndResolveTheirOwnReferences) {
    ASSERT_TRUE(rt.LoadSceneNow("second"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneObject* apple = rt.FindObject("Canvas/Shelf/Apple");
    SceneObject* pear = rt.FindObject("Canvas/Shelf/Pear");
    ASSERT_NE(apple, nullptr);
    ASSERT_NE(pear, nullptr);

    auto* ra = apple->GetComponent<Recorder>();
    EXPECT_EQ(ra->m_label, "apple");
    EXPECT_EQ(ra->m_count, 3);
    // Both instances come with a child called Label. Each must point at its own, not at the first
    // one found by that name.
    EXPECT_EQ(ra->m_target, apple->FindChild("Label"));
    EXPECT_EQ(pear->GetComponent<Recorder>()->m_target, pear->FindChild("Label"));
    EXPECT_EQ(rt.FindObject("Canvas/Shelf")->GetComponent<Recorder>()->m_target, apple);

    // Overridden and inherited rectangle fields, colour written as hex.
    EXPECT_EQ(apple->Rect().AnchoredPosition(), Vec2(-50, 0));
    EXPECT_EQ(apple->Rect().SizeDelta(), Vec2(64, 64));
    Color c = apple->GetComponent<Image>()->GetColor();
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_EQ(apple->FindChild("Label")->GetComponent<Text>()->GetText(), "good");
}

TEST_F(Scenes, InstantiatingATemplateNamesTheCopyAndWakesIt) {
    ASSERT_TRUE(rt.LoadSceneNow("second"));
    // Drops the scene's own start-up calls. The list checked at the end then shows that loading
    // the template wakes nothing and that Instantiate wakes the copy before it returns, since no
    // Step runs here.
    Calls().clear();
    ObjectTemplate* t = rt.GetResources().LoadTemplate("things/good");
    ASSERT_NE(t, nullptr);
    SceneObject* shelf = rt.FindObject("Canvas/Shelf");
    SceneObject* copy = Instantiate(*t, shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Good(Clone)");
    EXPECT_EQ(copy->Parent(), shelf);
    EXPECT_EQ(copy->GetComponent<Recorder>()->m_target, copy->FindChild("Label"));
    EXPECT_EQ(Calls(), (Strings{"good.Awake", "good.OnEnable"}));
}

// Copies a small tree whose references point both inside and outside it. Inner ones, to objects
// and to components alike, must lead to the matching parts of the copy, while the one to an
// outside object stays as it is.
TEST_F(Scenes, CopyingALiveObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    auto* outside = SceneObject::Create("Outside");
    auto* root = SceneObject::Create("Cart");
    auto* a = SceneObject::Create("Item", root);
    auto* b = SceneObject::Create("Item", root); // same name: references must still find the right one
    auto& rr = root->AddComponent<Recorder>();
    rr.m_label = "cart";
    rr.m_target = b;
    rr.m_count = 7;
    auto& rb = b->AddComponent<Recorder>();
    rb.m_target = outside;
    rb.m_other = &rr;
    a->Rect().SetAnchoredPosition({5, 6});
    // An inactive child must be copied too, and stay inactive in the copy.
    b->SetActive(false);

    SceneObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Cart(Clone)");
    ASSERT_EQ(copy->ChildCount(), 2u);
    auto* cr = copy->GetComponent<Recorder>();
    EXPECT_EQ(cr->m_count, 7);
    // Child 1 matches b by position. A lookup by name would stop at child 0, which is also called
    // Item.
    EXPECT_EQ(cr->m_target, copy->Child(1));
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    auto* cb = copy->Child(1)->GetComponent<Recorder>();
    EXPECT_EQ(cb->m_target, outside);
    EXPECT_EQ(cb->m_other, cr);
    EXPECT_EQ(copy->Child(0)->Rect().AnchoredPosition(), Vec2(5, 6));
}

TEST_F(Scenes, BadFilesAreReportedWithPlaceAndTheRestLoads) {
    ASSERT_TRUE(rt.LoadSceneNow("broken"));
    EXPECT_NE(rt.FindObject("Fine"), nullptr);
    SceneObject* odd = rt.FindObject("Odd");
    ASSERT_NE(odd, nullptr);
    auto* r = odd->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_label, "odd");
    // The file's values for these two fields were refused, yet the valid label beside them was
    // applied: a bad field costs only itself.
    EXPECT_EQ(r->m_count, 0);
    EXPECT_EQ(r->m_target, nullptr);

    // Each message starts with the file and the path to the fault. Indices count from zero and the
    // object's name or script's type follows in brackets, so "objects/1 (Odd)/scripts/1
    // (Recorder)" is the second script of the second object.
    const std::string file = kAssets + "/scenes/broken.json: ";
    for (const char* expected :
         {"objects/1 (Odd)/scripts/0: unknown script type 'NoSuchScript'",
          "objects/1 (Odd)/scripts/1 (Recorder): unknown field 'm_nope'",
          "objects/1 (Odd)/scripts/1 (Recorder)/m_count: expected a whole number",
          "objects/1 (Odd)/scripts/1 (Recorder)/m_target: reference 'Nowhere/At/All' resolves to nothing",
          "objects/2: unknown template 'things/absent'", "objects/3: an object must be a JSON object"})
        EXPECT_TRUE(log.Contains(file + expected)) << expected;

    // A scene that does not parse leaves the running scene alone.
    EXPECT_FALSE(rt.LoadSceneNow("badjson"));
    EXPECT_TRUE(log.Contains("badjson.json: the scene file is not valid JSON"));
    EXPECT_NE(rt.FindObject("Fine"), nullptr);
    EXPECT_FALSE(rt.LoadSceneNow("nothere"));
}

// Doesn't use the Scenes fixture, whose SetUp demands that the build list loads.
TEST(SceneFiles, MissingBuildListIsReported) {
    LogCapture log;
    Runtime rt{RuntimeOptions{"/nonexistent-assets"}};
    EXPECT_FALSE(rt.LoadBuildList());
    EXPECT_TRUE(log.Contains("the build list is missing"));
}
