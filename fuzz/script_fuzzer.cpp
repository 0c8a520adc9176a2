// Input scripts: the input is parsed as a script; one that parses is played for up to a second on
// the title menu (taps and drags at objects and points, keys, checks).
#include "fuzz_support.h"
#include "platform/InputScript.h"
#include "platform/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::InputScript script;
    if (!script.Parse(FuzzSupport::Text(data, size), "fuzzed")) return 0;
    Platform::Runtime& rt = FuzzSupport::GameRuntime();
    if (!rt.LoadSceneNow(rt.BuildList().front())) return 0;
    script.SetScreenshotHandler([](const std::string&) { return true; });
    rt.SetBeforeUpdate([&] { script.Tick(rt); });
    for (int frame = 0; frame < 60 && !script.Finished() && !script.Failed(); ++frame)
        rt.Run(1);
    rt.SetBeforeUpdate(nullptr);
    return 0;
}
