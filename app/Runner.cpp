#include "Runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Runtime.h"
#include "platform/TraceWriter.h"
#include "platform/sdl/SdlBackend.h"
#include "ui/FPSDisplay.h"

namespace Larkmoor::App {

namespace {
constexpr int HeadlessDefaultFrames = 600;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "larkmoor: %s\n", message.c_str());
    return code;
}

std::string FontsDir(const std::string& assets) {
    std::string own = assets + "/fonts";
    if (std::filesystem::exists(own + "/DejaVuSans.ttf")) return own;
    return std::string(LARKMOOR_DEFAULT_ASSETS) + "/fonts";
}
} // namespace

int Run(const Options& o) {
    Platform::DataFolder::SetPath(o.dataDir.empty() ? Platform::DataFolder::DefaultPath() : o.dataDir);
    Platform::RuntimeOptions ro;
    ro.assetsDir = o.assets;
    ro.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    Platform::Runtime runtime(ro);

    std::unique_ptr<Platform::TraceWriter> trace;
    if (!o.trace.empty()) {
        trace = std::make_unique<Platform::TraceWriter>(runtime);
        if (!trace->Open(o.trace)) return Fail(ExitBadInput, "cannot write the trace file " + o.trace);
    }

    std::unique_ptr<Platform::InputScript> script;
    if (!o.script.empty()) {
        script = std::make_unique<Platform::InputScript>();
        if (!script->LoadFile(o.script)) return Fail(ExitBadInput, script->Error());
    }

    if (!runtime.LoadBuildList())
        return Fail(ExitBadInput, "cannot load the assets in " + o.assets + " (no usable scenes/build.json)");

    Platform::Sdl::Backend backend(runtime);
    Platform::Sdl::BackendOptions bo;
    bo.headless = o.headless;
    bo.width = o.width;
    bo.height = o.height;
    bo.title = "Larkmoor Supermarket";
    bo.fontsDir = FontsDir(o.assets);
    bo.fixedTime = script != nullptr;
    bo.accelerated = o.renderer == "accelerated";
    if (!backend.Open(bo)) return Fail(ExitNoDrawing, backend.Error());
    bool headless = backend.Headless();
    // Only a child at a window opens links; headless and scripted runs put them in the trace.
    Platform::LinkOpener::SetMode(headless || script ? Platform::LinkMode::Record
                                                     : Platform::LinkMode::Desktop);

    if (script) {
        script->SetScreenshotHandler([&](const std::string& file) {
            backend.QueueScreenshot(file);
            return true;
        });
        runtime.SetBeforeUpdate([&] { script->Tick(runtime); });
    }

    const std::string& first = runtime.BuildList().front();
    if (!runtime.LoadSceneNow(first))
        return Fail(ExitBadInput, "cannot load the first scene '" + first + "'");
    if (!headless) Talvero::FPSDisplay::CreateOverlay(runtime);

    int frames = o.frames;
    if (frames < 0 && headless && !script) frames = HeadlessDefaultFrames;
    bool closed = false;
    for (long long n = 0; frames < 0 || n < frames; ++n) {
        if (!backend.Frame()) {
            closed = true;
            break;
        }
        backend.Pace();
        if (script && (script->Failed() || (frames < 0 && script->Finished()))) break;
    }

    if (!o.screenshot.empty()) backend.Screenshot(o.screenshot);
    if (script && script->Failed()) return Fail(ExitCheckFailed, script->Error());
    if (!backend.ScreenshotError().empty()) return Fail(ExitCheckFailed, backend.ScreenshotError());
    if (script && !script->Finished()) {
        if (closed)
            return Fail(ExitCheckFailed, "the window was closed before the script " + o.script + " finished");
        return Fail(ExitCheckFailed, "the script " + o.script + " did not finish within " +
                                         std::to_string(frames) + " frames (at line " +
                                         std::to_string(script->CurrentLine()) + ")");
    }
    return ExitOk;
}

} // namespace Larkmoor::App
