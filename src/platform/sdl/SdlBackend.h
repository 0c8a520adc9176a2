#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlShotEncoder.h"

namespace Platform {
class Runtime;
} // namespace Platform

namespace Platform::Sdl {

class Drawer;

struct BackendOptions {
    // No window even when there is a display.
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title;
    // Holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    std::string fontsDir;
    // Step by the runtime's fixed frame time in a window too (scripted runs play out the same).
    bool fixedTime = false;
    // A window drawn by the graphics driver; headless runs and windows without one draw in software.
    bool accelerated = false;
};

// The window, drawing and sound of a runtime, driven one frame per call. The desktop calls
// Frame and Pace in a loop; a browser hands Frame to its own main loop and paces itself.
class Backend {
  public:
    explicit Backend(Platform::Runtime& runtime);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Opens a window, or the frame in memory without a display, when asked, or when no window
    // opens; then the drawer and the sound, and gives the runtime the frame's size. False when
    // nothing can be drawn; Error() says why.
    bool Open(const BackendOptions& options);
    bool Headless() const { return m_headless; }
    const std::string& Error() const { return m_error; }

    // One frame: the window's events, one step of the runtime (drawn in a window, or headless
    // when a screenshot is due), the frame shown, the sound brought up to date. In a window, while
    // a scene that has just loaded waits for its pictures, a slice of their making instead of the
    // step. False, without a step, once the window has been closed.
    bool Frame();
    // In a window, waits out the rest of the frame's time; nothing headless.
    void Pace();

    // Taken once the next frame is drawn, and written while the frames after it are played.
    void QueueScreenshot(const std::string& file);
    // Draws the runtime as it is now and writes it, waiting until every screenshot is written.
    void Screenshot(const std::string& file);
    // Waits until the screenshots taken are written.
    void FinishShots();
    // Why the first screenshot that failed could not be written (of those written by now: see
    // FinishShots); empty when none failed.
    const std::string& ScreenshotError() const { return m_shotError; }

  private:
    // Reads the frame for the screenshots asked for and hands it to the encoder.
    void SaveShots();
    // Writes the screenshots encoded by now, and keeps the first failure.
    void WriteShots();

    Platform::Runtime& m_runtime;
    BackendOptions m_options;
    bool m_headless = true;
    bool m_closed = false;
    std::string m_error;
    Screen m_screen;
    std::unique_ptr<Drawer> m_drawer;
    // Without a sound device this stays silent; the game's audio sources keep their own time.
    AudioOutput m_audio;
    // Starts making a new scene's pictures as it loads (in a window); 0 when none.
    int m_sceneListener = 0;
    std::vector<std::string> m_shots;
    std::vector<ShotEncoder::Encoded> m_encodedShots;
    std::string m_shotError;
    ShotEncoder m_shotEncoder;
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::time_point m_frameStart;
};

const char* BackendName();

} // namespace Platform::Sdl
