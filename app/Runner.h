#pragma once
#include <string>

namespace Larkmoor::App {

struct Options {
    bool headless = false;
    // Frames to run; negative: until the window closes (window), the script ends, or 600 (headless).
    int frames = -1;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    std::string script;
    std::string trace;
    int width = 1280;
    int height = 720;
    // "accelerated" (the graphics driver, in a window) or "software" (as headless, same pixels).
    std::string renderer = "accelerated";
};

// Exit codes of the executable.
enum Exit {
    ExitOk = 0,
    // A script check failed, the script did not finish, or a screenshot could not be written.
    ExitCheckFailed = 1,
    // The assets, the script or the trace file cannot be used.
    ExitBadInput = 2,
    // Drawing could not start.
    ExitNoDrawing = 3,
};

// Runs the game and returns the exit code; reasons for failure go to stderr.
int Run(const Options& options);

} // namespace Larkmoor::App
