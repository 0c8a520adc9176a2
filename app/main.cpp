#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"Larkmoor Supermarket"};
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = LARKMOOR_DEFAULT_ASSETS;
    app.add_flag("--headless", headless, "run without a window, with a fixed frame time");
    app.add_option("--frames", frames, "number of frames to run, then quit");
    app.add_option("--data-dir", dataDir, "folder for the save files");
    app.add_option("--assets", assets, "the assets folder");
    CLI11_PARSE(app, argc, argv);

    Platform::DataFolder::SetPath(dataDir.empty() ? Platform::DataFolder::DefaultPath() : dataDir);
    Platform::RuntimeOptions options;
    options.assetsDir = assets;
    Platform::Runtime runtime(options);
    if (!runtime.LoadBuildList()) {
        std::fprintf(stderr, "larkmoor: cannot load the assets in %s (no usable scenes/build.json)\n", assets.c_str());
        return 2;
    }
    if (!runtime.LoadSceneNow(runtime.BuildList().front())) {
        std::fprintf(stderr, "larkmoor: cannot load the first scene '%s'\n", runtime.BuildList().front().c_str());
        return 2;
    }
    if (frames < 0) frames = headless ? 600 : 600;
    runtime.Run(frames);
    return 0;
}
