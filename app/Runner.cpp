/*
 * Carries one run of the game from its options to an exit code. Run builds a Session, Open
 * prepares the runtime, optional trace and script, drawing backend and first scene, and Frame is
 * then called until it returns false, after which Finish settles the result. Finish is reached
 * only after a successful Open, since a failed Open ends the run with its own code. The desktop
 * build blocks in a loop, while the browser build returns at once and is called back for each
 * frame.
 */
#include "Runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Runtime.h"
#include "platform/TraceWriter.h"
#include "platform/sdl/SdlBackend.h"
#include "ui/FPSDisplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/browser/Browser.h"
#endif

namespace Larkmoor::App {

namespace {
constexpr int HeadlessDefaultFrames = 600;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "larkmoor: %s\n", message.c_str());
    return code;
}

// One font file decides for the whole folder: assets without DejaVuSans.ttf get the default
// assets' fonts, even if they hold other fonts.
std::string FontsDir(const std::string& assets) {
    std::string own = assets + "/fonts";
    if (std::filesystem::exists(own + "/DejaVuSans.ttf")) return own;
    return std::string(BuildPaths::DefaultAssets()) + "/fonts";
}
} // namespace

// One run of the game: opened, then stepped one frame per call, then finished with its exit code.
// The desktop loops over Frame; the browser hands it to the page's main loop.
class Session {
  public:
    explicit Session(const Options& o) : m_o(o) {
        Platform::DataFolder::SetPath(o.dataDir.empty() ? Platform::DataFolder::DefaultPath() : o.dataDir);
        Platform::RuntimeOptions ro;
        ro.assetsDir = o.assets;
        ro.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
        m_runtime = std::make_unique<Platform::Runtime>(ro);
    }

    // ExitOk when the game is ready for its first frame.
    int Open() {
        Platform::Runtime& runtime = *m_runtime;
        if (!m_o.trace.empty()) {
            m_trace = std::make_unique<Platform::TraceWriter>(runtime);
            if (!m_trace->Open(m_o.trace)) return Fail(ExitBadInput, "cannot write the trace file " + m_o.trace);
        }
        if (!m_o.script.empty()) {
            m_script = std::make_unique<Platform::InputScript>();
            if (!m_script->LoadFile(m_o.script)) return Fail(ExitBadInput, m_script->Error());
        }
        if (!runtime.LoadBuildList())
            return Fail(ExitBadInput, "cannot load the assets in " + m_o.assets + " (no usable scenes/build.json)");

        m_backend = std::make_unique<Platform::Sdl::Backend>(runtime);
        Platform::Sdl::BackendOptions bo;
        bo.headless = m_o.headless;
        bo.width = m_o.width;
        bo.height = m_o.height;
        bo.title = "Larkmoor Supermarket";
        bo.fontsDir = FontsDir(m_o.assets);
        bo.fixedTime = m_script != nullptr;
        bo.accelerated = m_o.renderer == "accelerated";
        if (!m_backend->Open(bo)) return Fail(ExitNoDrawing, m_backend->Error());
        // The backend's answer, not the option, decides the link mode, overlay and frame limit
        // below.
        bool headless = m_backend->Headless();
        // Only a child at a window opens links; headless and scripted runs put them in the trace.
        Platform::LinkOpener::SetMode(headless || m_script ? Platform::LinkMode::Record
                                                           : Platform::LinkMode::Desktop);

        if (m_script) {
            // Returning true means only that the picture was queued. A failed write shows up
            // later, when Finish reads ScreenshotError.
            m_script->SetScreenshotHandler([this](const std::string& file) {
                m_backend->QueueScreenshot(file);
                return true;
            });
            // Both callbacks capture this, so the Session must stay at one address; Run keeps it
            // in a local or behind a pointer.
            runtime.SetBeforeUpdate([this] { m_script->Tick(*m_runtime); });
        }

        const std::string& first = runtime.BuildList().front();
        if (!runtime.LoadSceneNow(first))
            return Fail(ExitBadInput, "cannot load the first scene '" + first + "'");
        if (!headless) Talvero::FPSDisplay::CreateOverlay(runtime);

        m_frames = m_o.frames;
        // A headless run has no window to close, so without a script it needs a limit. An explicit
        // --frames 0 is kept, because only negative counts are replaced.
        if (m_frames < 0 && headless && !m_script) m_frames = HeadlessDefaultFrames;
        return ExitOk;
    }

    // One frame; false once the run is over (frames done, window closed, script ended or failed).
    bool Frame() {
        if (m_frames >= 0 && m_done >= m_frames) return false;
        if (!m_backend->Frame()) {
            m_closed = true;
            return false;
        }
        ++m_done;
        // A failed script stops the run at once, but a finished one does so only without a frame
        // limit: with --frames 300, a script done at frame 120 still leaves 180 frames to run.
        if (m_script && (m_script->Failed() || (m_frames < 0 && m_script->Finished()))) return false;
        // The last frame itself reports the end: with a limit of 3, the third call raises m_done
        // to 3 and returns false, so the desktop loop doesn't pace after it.
        return m_frames < 0 || m_done < m_frames;
    }

    void Pace() { m_backend->Pace(); }

    // The final screenshot is taken even after a script failure, and FinishShots comes before the
    // error is read so that queued pictures count too. A script failure takes precedence over a
    // screenshot error.
    int Finish() {
        if (!m_o.screenshot.empty()) m_backend->Screenshot(m_o.screenshot);
        m_backend->FinishShots();
        if (m_script && m_script->Failed()) return Fail(ExitCheckFailed, m_script->Error());
        if (!m_backend->ScreenshotError().empty()) return Fail(ExitCheckFailed, m_backend->ScreenshotError());
        // Without a frame limit, an unfinished script that hasn't failed can only mean a closed
        // window, so the frame count in the second message is never negative.
        if (m_script && !m_script->Finished()) {
            if (m_closed)
                return Fail(ExitCheckFailed,
                            "the window was closed before the script " + m_o.script + " finished");
            return Fail(ExitCheckFailed, "the script " + m_o.script + " did not finish within " +
                                             std::to_string(m_frames) + " frames (at line " +
                                             std::to_string(m_script->CurrentLine()) + ")");
        }
        return ExitOk;
    }

  private:
    Options m_o;
    // Members are destroyed in reverse order, so the runtime outlives the trace writer and backend
    // that were built on it.
    std::unique_ptr<Platform::Runtime> m_runtime;
    std::unique_ptr<Platform::TraceWriter> m_trace;
    std::unique_ptr<Platform::InputScript> m_script;
    std::unique_ptr<Platform::Sdl::Backend> m_backend;
    int m_frames = -1;
    long long m_done = 0;
    bool m_closed = false;
};

#ifdef __EMSCRIPTEN__
int Run(const Options& o) {
    // The page's main loop calls the frame; the run lives until the page goes.
    static std::unique_ptr<Session> session;
    session = std::make_unique<Session>(o);
    if (int code = session->Open(); code != ExitOk) return code;
    // The final 0 makes this call return immediately, so ExitOk below means only that the run has
    // started; its real result goes to Browser::Finished. The callback captures nothing, as a
    // plain function pointer requires, and reaches the session through the static.
    emscripten_set_main_loop_arg(
        [](void*) {
            bool more = session->Frame();
            Platform::Browser::FrameDrawn();
            if (more) return;
            emscripten_cancel_main_loop();
            int code = session->Finish();
            Platform::Browser::Finished(code);
        },
        nullptr, 0, 0);
    return ExitOk;
}
#else
int Run(const Options& o) {
    Session session(o);
    if (int code = session.Open(); code != ExitOk) return code;
    while (session.Frame())
        session.Pace();
    return session.Finish();
}
#endif

} // namespace Larkmoor::App
