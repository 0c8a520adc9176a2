// Scene files: the input is loaded as a scene after the first scene and played for a few frames.
#include "fuzz_support.h"
#include "platform/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Runtime& rt = FuzzSupport::GameRuntime();
    FuzzSupport::WriteFile(FuzzSupport::AssetsDir() / "scenes" / "fuzzed.json", FuzzSupport::Text(data, size));
    if (rt.LoadSceneNow("fuzzed")) rt.Run(3);
    return 0;
}
