#pragma once
// The game on the real assets for the drawing benchmarks.
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlScreen.h"

namespace DrawBench {
using namespace Platform;

// The game on the real assets with a fresh save folder, every frame drawn in memory as a window
// draws it, and input from a script; as the e2e round plays: a fixed seed and no house ads.
struct Game {
    // A first start: the grown-ups' consent accepted on the title menu.
    static constexpr const char* PastConsent =
        "wait 0.8\ntap Engine/PrivacyPolicyManager(Clone)/Panel/Accept\nwait 0.5\n";

    RuntimeOptions options;
    std::unique_ptr<Runtime> rt;
    Sdl::Screen screen;
    std::unique_ptr<Sdl::Drawer> drawer;
    InputScript script;

    Game(const std::string& name, int width, int height) {
        // Seeded afresh for every game, so a second game in the same process draws the same
        // numbers as a new process does (the round's lists depend on them).
        Random::SetSeedOverride(11);
        setenv("LARKMOOR_HOUSE_ADS", "off", 0);
        std::string data = (std::filesystem::temp_directory_path() / ("larkmoor_bench_" + name)).string();
        std::filesystem::remove_all(data);
        DataFolder::SetPath(data);
        LinkOpener::SetMode(LinkMode::Record);
        options.assetsDir = BuildPaths::Assets();
        options.screenSize = {static_cast<float>(width), static_cast<float>(height)};
        rt = std::make_unique<Runtime>(options);
        screen.OpenHeadless(width, height);
        drawer = std::make_unique<Sdl::Drawer>(screen.Renderer(), screen.Frame(),
                                               std::string(BuildPaths::Assets()) + "/fonts");
        script.SetScreenshotHandler([](const std::string&) { return true; });
        rt->SetBeforeUpdate([this] { script.Tick(*rt); });
        rt->SetRender([this] {
            drawer->Draw(*rt);
            SDL_RenderFlush(screen.Renderer());
        });
        // As a window does: a scene's pictures are made over the frames after it loads.
        rt->AddSceneLoadedListener(
            [this](const SceneInfo&) { drawer->StartPreparing(*rt, std::chrono::steady_clock::now()); });
    }

    // As a window's frame starts: true while a scene that has just loaded is held for its
    // pictures (a slice of their making done instead of a step).
    bool Held() { return drawer->Preparing() && drawer->ContinuePreparing(std::chrono::steady_clock::now()); }
    // A held frame, as a window paces it: the rest of a 60 fps frame from its start is waited
    // out, so the workers get the time they get in a window.
    static void PaceHeld(std::chrono::steady_clock::time_point frameStart) {
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / 60));
    }

    // From the first scene of the build list, plays the script to its end, every frame drawn.
    bool Play(const std::string& text) {
        if (!rt->LoadBuildList() || !script.Parse(text) || !rt->LoadSceneNow(rt->BuildList().front()))
            return false;
        while (!script.Finished() && !script.Failed() && rt->FrameCount() < 100000)
            if (auto t0 = std::chrono::steady_clock::now(); Held())
                PaceHeld(t0);
            else
                rt->Step(options.fixedDeltaTime);
        return script.Finished() && !script.Failed();
    }
};

} // namespace DrawBench
