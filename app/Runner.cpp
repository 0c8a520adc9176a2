#include "Runner.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TraceWriter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlScreen.h"
#include "ui/FPSDisplay.h"

namespace Larkmoor::App {

namespace {
constexpr int HeadlessDefaultFrames = 600;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "larkmoor: %s\n", message.c_str());
    return code;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string FontsDir(const std::string& assets) {
    std::string own = assets + "/fonts";
    if (std::filesystem::exists(own + "/DejaVuSans.ttf")) return own;
    return std::string(LARKMOOR_DEFAULT_ASSETS) + "/fonts";
}

std::string ScreenshotName(long long frame) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    return std::string("larkmoor-") + stamp + "-" + std::to_string(frame) + ".png";
}
} // namespace

int Run(const Options& o) {
    bool headless = o.headless;
    if (!headless && !HasDisplay()) {
        Platform::Log::Info("no display: running headless");
        headless = true;
    }
    if (headless) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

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

    Platform::Sdl::Screen screen;
    if (!headless && !screen.OpenWindow(o.width, o.height, "Larkmoor Supermarket")) {
        Platform::Log::Info("no window: running headless");
        headless = true;
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (headless && !screen.OpenHeadless(o.width, o.height))
        return Fail(ExitNoDrawing, std::string("cannot start drawing: ") + SDL_GetError());
    runtime.SetScreenSize({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // Only a child at a window opens links; headless and scripted runs put them in the trace.
    Platform::LinkOpener::SetMode(headless || script ? Platform::LinkMode::Record
                                                     : Platform::LinkMode::Desktop);
    Platform::Sdl::Drawer drawer(screen.Renderer(), FontsDir(o.assets));

    // Without a sound device this stays silent; the game's audio sources keep their own time.
    Platform::Sdl::AudioOutput audio;
    audio.Open();

    // Screenshots asked for during a frame are written once that frame is drawn.
    std::vector<std::string> shots;
    shots.reserve(4);
    std::string shotError;
    auto saveShots = [&] {
        for (const auto& file : shots) {
            std::string error;
            if (!screen.SavePng(file, error)) {
                if (shotError.empty()) shotError = error;
            } else {
                Platform::Log::Info("screenshot saved: " + file);
            }
        }
        shots.clear();
    };
    if (script) {
        script->SetScreenshotHandler([&](const std::string& file) {
            shots.push_back(file);
            return true;
        });
        runtime.SetBeforeUpdate([&] { script->Tick(runtime); });
    }
    runtime.SetRender([&] {
        if (!headless || !shots.empty()) drawer.Draw(runtime);
        if (!shots.empty()) saveShots();
    });

    const std::string& first = runtime.BuildList().front();
    if (!runtime.LoadSceneNow(first))
        return Fail(ExitBadInput, "cannot load the first scene '" + first + "'");
    if (!headless) Talvero::FPSDisplay::CreateOverlay(runtime);

    int frames = o.frames;
    if (frames < 0 && headless && !script) frames = HeadlessDefaultFrames;
    // Scripted runs use the fixed frame time in a window too, so they play out the same.
    bool fixedTime = headless || script;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frameBudget = std::chrono::microseconds(1000000 / 60);
    bool closed = false;

    for (long long n = 0; frames < 0 || n < frames; ++n) {
        if (!headless) {
            Platform::Sdl::PumpResult ev = Platform::Sdl::PumpEvents(screen.Height());
            if (ev.quit) {
                closed = true;
                break;
            }
            if (ev.resized && screen.Resize(ev.width, ev.height)) {
                drawer.SetRenderer(screen.Renderer());
                runtime.SetScreenSize(
                    {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
            }
            if (ev.screenshot) shots.push_back(ScreenshotName(runtime.FrameCount() + 1));
        }
        float dt = ro.fixedDeltaTime;
        auto now = Clock::now();
        if (!fixedTime) dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        runtime.Step(dt);
        if (!headless) {
            screen.Present();
            auto spent = Clock::now() - now;
            if (spent < frameBudget)
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(frameBudget - spent).count()));
        }
        audio.Sync(runtime);
        if (script && (script->Failed() || (frames < 0 && script->Finished()))) break;
    }

    if (!o.screenshot.empty()) {
        drawer.Draw(runtime);
        shots.push_back(o.screenshot);
        saveShots();
    }
    if (script && script->Failed()) return Fail(ExitCheckFailed, script->Error());
    if (!shotError.empty()) return Fail(ExitCheckFailed, shotError);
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
