// Damaged scene files must never crash the game: each real scene is loaded many times with one
// part of it replaced by a value of another kind or removed, and played for a while.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform_support.h"

using namespace Platform;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Walks the document depth first and adds each node before its children, so the root's pointer is
// always first. For {"a":[5]} the result is the root, /a and /a/0.
void CollectPointers(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            CollectPointers(*it, at / it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            CollectPointers(j[i], at / i, out);
}

// Works on a copy, so the damage of one round never adds to that of another: each result differs
// from the original in one place at most.
json Damaged(const json& original, std::mt19937& rng) {
    json doc = original;
    std::vector<json::json_pointer> nodes;
    CollectPointers(doc, json::json_pointer(), nodes);
    // A lone value or an empty container yields just the root, and the modulus below would then be
    // zero.
    if (nodes.size() < 2) return doc;
    // Skips index 0, the root, which has no parent to be removed from. With 3 nodes, rng() % 2
    // gives 0 or 1 and so picks node 1 or 2.
    const json::json_pointer target = nodes[1 + rng() % (nodes.size() - 1)];
    // Mixes every JSON kind with awkward values of the right kind, such as huge or negative
    // numbers, so both type checks and range checks in the loader are exercised.
    static const json replacements[] = {nullptr,
                                        0,
                                        -1,
                                        1e12,
                                        -2147483648.0,
                                        "",
                                        "#",
                                        "x/y/z",
                                        json::array(),
                                        json::object(),
                                        true,
                                        json::array({1, "a", nullptr}),
                                        json{{"template", "nowhere"}},
                                        0.5};
    // About one round in four removes the node; the others replace it. Removing an array element
    // also shifts the later ones down, so references by index may then name a neighbour.
    if (rng() % 4 == 0) {
        json& parent = doc[target.parent_pointer()];
        if (parent.is_object())
            parent.erase(target.back());
        else if (parent.is_array())
            parent.erase(parent.begin() + static_cast<long>(std::stoul(target.back())));
    } else {
        doc[target] = replacements[rng() % std::size(replacements)];
    }
    return doc;
}

} // namespace

// Builds a temporary asset folder from the real one, then plays a chain of damaged copies of each
// scene in one Runtime. The logged problems don't matter here; what counts is that the process
// survives and each damaged scene still becomes the active one.
TEST(Robustness, DamagedScenesLoadAndPlayWithoutCrashing) {
    const fs::path realAssets = BuildPaths::Assets();
    ASSERT_TRUE(fs::exists(realAssets / "scenes" / "build.json"));
    const fs::path dir = PlatformTest::TempDir("damaged");
    fs::create_directories(dir / "scenes");
    // Linked, not copied, as the test only adds files under scenes. The final remove_all deletes
    // the link itself and leaves the real folder behind it alone.
    fs::create_directory_symlink(realAssets / "resources", dir / "resources");
    if (fs::exists(realAssets / "fonts")) fs::create_directory_symlink(realAssets / "fonts", dir / "fonts");
    fs::copy_file(realAssets / "scenes" / "build.json", dir / "scenes" / "build.json");
    std::vector<std::string> scenes;
    for (const auto& e : fs::directory_iterator(realAssets / "scenes"))
        if (e.path().extension() == ".json" && e.path().stem() != "build") {
            // build.json is the list of scenes and no scene itself, so it is copied above but
            // never damaged.
            scenes.push_back(e.path().stem().string());
            fs::copy_file(e.path(), dir / "scenes" / e.path().filename());
        }
    // Directory order is unspecified. Sorting makes the fixed seed below deal the same damage to
    // the same scene on every machine.
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty());

    Log::SetEchoToStderr(false);
    // One generator serves all scenes in turn, so a new or changed scene file also alters the
    // damage dealt to those sorted after it.
    std::mt19937 rng(20261223);
    const int kRounds = 30;
    for (const auto& scene : scenes) {
        json original =
            json::parse(*Files::ReadAllText((realAssets / "scenes" / (scene + ".json")).string()));
        // Points into the temporary folder, so the cleanup at the end also takes whatever is
        // stored there.
        DataFolder::SetPath((dir / "data").string());
        LogCapture quiet;
        Runtime rt{RuntimeOptions{dir.string()}};
        ASSERT_TRUE(rt.LoadBuildList());
        // The first scene brings the engine and its systems, as in the game; each damaged copy
        // follows the one before, as scenes follow each other in the game.
        ASSERT_TRUE(rt.LoadSceneNow(rt.BuildList().front()));
        rt.Run(2);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(scene + " round " + std::to_string(round));
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before the load below reads it.
            std::ofstream(dir / "scenes" / ("damaged_" + scene + ".json")) << Damaged(original, rng).dump();
            // This only asks for the scene; the switch happens inside Run, which is why the active
            // scene is checked after it.
            rt.LoadScene("damaged_" + scene);
            rt.Run(40);
            EXPECT_EQ(rt.ActiveScene().name, "damaged_" + scene);
        }
    }
    Log::SetEchoToStderr(true);
    fs::remove_all(dir);
}

namespace {

// A scene made of nested objects, depth levels deep in all.
std::string NestedScene(int depth) {
    // Built from the inside out. The innermost object counts as a level, so the loop starts at 1:
    // depth 3 gives N, N, Deepest.
    std::string node = R"({"name":"Deepest"})";
    for (int i = 1; i < depth; ++i)
        node = R"({"name":"N","children":[)" + node + "]}";
    return R"({"objects":[)" + node + "]}";
}

} // namespace

// The smallest inputs that once took the game down.
TEST(Robustness, CraftedScenesAreReportedAndTheRestLoads) {
    const fs::path dir = PlatformTest::TempDir("crafted");
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources" / "things");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes":["crafted"]})";
    std::ofstream(dir / "resources" / "things" / "bare.json") << R"({"name":"Bare"})";

    struct Case {
        const char* name;
        std::string scene;
        const char* found;   // an object that loads
        const char* problem; // a logged line fragment, or empty
    };
    // The first case repeats the name A around B, and B must still be found. The second uses 2^64,
    // one more than a 64-bit index can hold. The third goes far past the limit of 256 levels, yet
    // its outer objects must load.
    const Case cases[] = {
        {"template without children, two named children added",
         R"({"objects":[{"template":"things/bare","children":[{"name":"A"},{"name":"B"},{"name":"A"}]}]})",
         "Bare/B", ""},
        {"child index beyond any number",
         R"({"objects":[{"name":"Ref","scripts":[{"type":"Recorder","m_target":"#18446744073709551616"}]}]})",
         "Ref",
         "objects/0 (Ref)/scripts/0 (Recorder)/m_target: reference '#18446744073709551616' resolves to "
         "nothing"},
        {"objects nested far too deep", NestedScene(20000), "N",
         "objects nest deeper than 256 levels; this branch is left out"},
    };
    Log::SetEchoToStderr(false);
    DataFolder::SetPath((dir / "data").string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, because the build list written above names only
        // this scene.
        std::ofstream(dir / "scenes" / "crafted.json", std::ios::trunc) << c.scene;
        // Declared before the Runtime and so destroyed after it, which keeps the capture in place
        // for the Runtime's whole life.
        LogCapture log;
        Runtime rt{RuntimeOptions{dir.string()}};
        ASSERT_TRUE(rt.LoadBuildList());
        ASSERT_TRUE(rt.LoadSceneNow("crafted"));
        rt.Run(2);
        EXPECT_NE(rt.FindObject(c.found), nullptr);
        if (*c.problem) {
            EXPECT_TRUE(log.Contains(c.problem));
        }
    }
    Log::SetEchoToStderr(true);
    fs::remove_all(dir);
}

// Script targets and references share the path lookup.
TEST(Robustness, ChildIndicesBeyondAnyNumberNameNoChild) {
    SceneObject root("Root");
    SceneObject* first = SceneObject::Create("First", &root);
    // Shows that indices count from zero and that this form works, so the nulls below come from
    // the numbers. 2^64 cut to 64 bits would be 0 and would wrongly name First.
    EXPECT_EQ(root.FindChild("#0"), first);
    for (const char* path : {"#1", "#18446744073709551615", "#18446744073709551616",
                             "#99999999999999999999999", "#0/#18446744073709551616"})
        EXPECT_EQ(root.FindChild(path), nullptr) << path;
}
