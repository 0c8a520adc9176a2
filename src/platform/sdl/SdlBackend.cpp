#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScreenReader.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlInput.h"

namespace Platform::Sdl {

namespace {
// Integer division gives 16666 microseconds for a frame.
const auto FrameBudget = std::chrono::microseconds(1000000 / 60);

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    // The page's canvas.
    return true;
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Overwrites what the environment says, and has to run before SDL starts its drivers, since SDL
// reads these variables then.
void UseHeadlessDrivers() {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The name of a screenshot taken with F12.
std::string ScreenshotName(long long frame) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    return std::string("larkmoor-") + stamp + "-" + std::to_string(frame) + ".png";
}
} // namespace

const char* BackendName() {
    return "SDL2";
}

Backend::Backend(Platform::Runtime& runtime) : m_runtime(runtime) {
    m_shots.reserve(4);
}

Backend::~Backend() {
    // Screenshots taken are written.
    FinishShots();
    if (m_sceneListener) m_runtime.RemoveSceneLoadedListener(m_sceneListener);
    m_runtime.SetRender(nullptr);
    if (m_drawer) ScreenReader::Set(nullptr);
}

bool Backend::Open(const BackendOptions& options) {
    m_options = options;
    m_headless = options.headless;
    if (!m_headless && !HasDisplay()) {
        Log::Info("no display: running headless");
        m_headless = true;
    }
    if (m_headless) UseHeadlessDrivers();
    if (!m_headless && !m_screen.OpenWindow(options.width, options.height, options.title, options.accelerated)) {
        Log::Info("no window: running headless");
        m_headless = true;
        UseHeadlessDrivers();
    }
    if (m_headless && !m_screen.OpenHeadless(options.width, options.height)) {
        m_error = std::string("cannot start drawing: ") + SDL_GetError();
        return false;
    }
    m_runtime.SetScreenSize({static_cast<float>(m_screen.Width()), static_cast<float>(m_screen.Height())});
    m_drawer = std::make_unique<Drawer>(m_screen.Renderer(), m_screen.Frame(), options.fontsDir);
    // The graphics driver's back buffer does not keep the last frame: each is drawn whole.
    m_drawer->SetKeepsFrame(!m_screen.IsAccelerated());
    // In a window a scene's pictures are made over the frames after it loads, so that neither the
    // frame it loads in nor its first frame waits long; headless runs make them only for the
    // frames they draw (screenshots).
    if (!m_headless)
        m_sceneListener = m_runtime.AddSceneLoadedListener([this](const SceneInfo&) {
            m_drawer->StartPreparing(m_runtime, std::chrono::steady_clock::now());
        });
    // Headless runs are silent: no sound device, so nothing waits for its thread at the end.
    if (!m_headless) m_audio.Open();
    m_runtime.SetRender([this] {
        if (!m_headless || !m_shots.empty()) m_drawer->Draw(m_runtime, !m_shots.empty());
        if (!m_shots.empty()) SaveShots();
    });
    // The game's camera reads the finished frame; headless frames are drawn only when read.
    ScreenReader::Set([this](std::vector<std::uint8_t>& rgb, int& width, int& height) {
        if (m_headless) m_drawer->Draw(m_runtime);
        width = m_screen.Width();
        height = m_screen.Height();
        return m_screen.ReadPixels(rgb);
    });
    m_last = std::chrono::steady_clock::now();
    return true;
}

bool Backend::Frame() {
    if (m_closed || !m_drawer) return false;
    if (!m_headless) {
        PumpResult ev = PumpEvents(m_screen.Height());
        if (ev.quit) {
            m_closed = true;
            return false;
        }
        if (ev.resized && m_screen.Resize(ev.width, ev.height)) {
            m_drawer->SetRenderer(m_screen.Renderer(), m_screen.Frame());
            m_runtime.SetScreenSize(
                {static_cast<float>(m_screen.Width()), static_cast<float>(m_screen.Height())});
        }
        if (ev.screenshot) m_shots.push_back(ScreenshotName(m_runtime.FrameCount() + 1));
    }
    m_frameStart = std::chrono::steady_clock::now();
    if (m_drawer->Preparing() && m_drawer->ContinuePreparing(m_frameStart)) {
        // The new scene waits for its pictures: it is not stepped, no game time passes (nor is
        // the wait counted in the next step), and the window keeps the last frame.
        m_last = m_frameStart;
        m_audio.Sync(m_runtime);
        return true;
    }
    float dt = m_runtime.Options().fixedDeltaTime;
    if (!m_headless && !m_options.fixedTime)
        dt = std::clamp(std::chrono::duration<float>(m_frameStart - m_last).count(), 0.0f, 0.1f);
    m_last = m_frameStart;
    m_runtime.Step(dt);
    WriteShots();
    if (!m_headless) m_screen.Present();
    m_audio.Sync(m_runtime);
    return true;
}

void Backend::Pace() {
    if (m_headless) return;
    // With 10.2 ms spent, 6.466 ms are left and the delay is cut to 6 whole milliseconds.
    auto spent = std::chrono::steady_clock::now() - m_frameStart;
    if (spent < FrameBudget)
        SDL_Delay(static_cast<Uint32>(
            std::chrono::duration_cast<std::chrono::milliseconds>(FrameBudget - spent).count()));
}

void Backend::QueueScreenshot(const std::string& file) {
    m_shots.push_back(file);
}

void Backend::Screenshot(const std::string& file) {
    if (!m_drawer) return;
    m_drawer->Draw(m_runtime, true);
    m_shots.push_back(file);
    SaveShots();
    FinishShots();
}

void Backend::FinishShots() {
    m_shotEncoder.Finish();
    WriteShots();
}

void Backend::SaveShots() {
    std::vector<std::uint8_t> rgb = m_shotEncoder.Buffer();
    if (!m_screen.ReadPixels(rgb)) {
        if (m_shotError.empty()) m_shotError = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        // The same frame for every file asked for in it.
        for (size_t i = 0; i + 1 < m_shots.size(); ++i)
            m_shotEncoder.Encode(m_shots[i], rgb, m_screen.Width(), m_screen.Height());
        m_shotEncoder.Encode(m_shots.back(), std::move(rgb), m_screen.Width(), m_screen.Height());
    }
    m_shots.clear();
    WriteShots();
}

void Backend::WriteShots() {
    m_shotEncoder.TakeEncoded(m_encodedShots);
    for (const ShotEncoder::Encoded& shot : m_encodedShots) {
        std::string error;
        if (shot.png.empty())
            error = "cannot encode " + shot.file;
        else if (!Files::WriteAllBytes(shot.file, shot.png))
            error = "cannot write " + shot.file;
        if (error.empty())
            Log::Info("screenshot saved: " + shot.file);
        else if (m_shotError.empty())
            m_shotError = error;
    }
    m_encodedShots.clear();
}

} // namespace Platform::Sdl
