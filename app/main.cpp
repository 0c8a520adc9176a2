#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <malloc.h>
#include <string>

#include "BuildPaths.h"
#include "Runner.h"

int main(int argc, char** argv) {
    // Picture buffers and textures (megabytes each) get pages of their own that go back to the
    // system when freed, instead of staying in the heap after a scene change.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    CLI::App app{"Larkmoor Supermarket"};
    Larkmoor::App::Options o;
    o.assets = BuildPaths::DefaultAssets();
    std::string size;
    app.add_flag("--headless", o.headless, "run without a window, with a fixed frame time");
    app.add_option("--frames", o.frames, "number of frames to run, then quit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--data-dir", o.dataDir, "folder for the save files");
    app.add_option("--assets", o.assets, "the assets folder");
    app.add_option("--screenshot", o.screenshot, "save a PNG of the screen after the last frame");
    app.add_option("--script", o.script, "play the input script (see docs/scripting.md)");
    app.add_option("--trace", o.trace,
                   "write events, scene loads, log lines and pointer events as JSON lines");
    app.add_option("--size", size, "screen size in pixels, WxH (default 1280x720)");
    app.add_option("--renderer", o.renderer,
                   "draw a window with the graphics driver (accelerated, the default) or in software, "
                   "as headless runs always do")
        ->check(CLI::IsMember({"accelerated", "software"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; every unusable command line is bad input, with the parser's message.
        int shown = app.exit(e);
        return shown == 0 ? Larkmoor::App::ExitOk : Larkmoor::App::ExitBadInput;
    }

    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
            w < 16 || h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "larkmoor: --size must be WxH between 16x16 and 8192x8192, not '%s'\n",
                         size.c_str());
            return Larkmoor::App::ExitBadInput;
        }
        o.width = w;
        o.height = h;
    }
    return Larkmoor::App::Run(o);
}
