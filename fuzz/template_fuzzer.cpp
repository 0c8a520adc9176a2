// Object templates: the input is read as a template file, then instantiated on its own, through
// a scene node that overrides its name, rectangle and children, and copied from the live instance;
// a few frames are played.
#include "fuzz_support.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace {
constexpr const char* kUsingScene = R"({"objects":[{"name":"Canvas","children":[
  {"template":"fuzz/fuzzed","name":"Used","active":true,"rect":{"m_sizeDelta":[64,64]},
   "children":[{"name":"Label","active":false},{"name":"Added"},{"name":"Added2","children":[{"name":"Deeper"}]}]}]}]})";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Runtime& rt = FuzzSupport::GameRuntime();
    static bool once = [] {
        std::filesystem::create_directories(FuzzSupport::Scratch() / "templates" / "resources" / "fuzz");
        FuzzSupport::WriteFile(FuzzSupport::AssetsDir() / "scenes" / "fuzz_uses.json", kUsingScene);
        return true;
    }();
    (void)once;
    // A fresh resource cache reads the file the way the game does.
    FuzzSupport::WriteFile(FuzzSupport::Scratch() / "templates" / "resources" / "fuzz" / "fuzzed.json",
                           FuzzSupport::Text(data, size));
    Platform::Resources reader((FuzzSupport::Scratch() / "templates").string());
    Platform::ObjectTemplate* read = reader.LoadTemplate("fuzz/fuzzed");
    if (!read) return 0;
    // The scene is replaced first: nothing alive still uses the template of the previous input.
    rt.GetResources().AddTemplate("fuzz/fuzzed", read->Root());
    if (!rt.LoadSceneNow("fuzz_uses")) return 0;
    Platform::ObjectTemplate* tmpl = rt.GetResources().LoadTemplate("fuzz/fuzzed");
    if (Platform::SceneObject* copy = Platform::Instantiate(*tmpl)) Platform::Instantiate(*copy);
    rt.Run(3);
    return 0;
}
