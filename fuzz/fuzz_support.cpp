/*
 * Sets up what a fuzz target runs on: a scratch folder named after the process, and one game
 * runtime that reads its assets and keeps its data there. Both are made on first use and held in
 * function statics, and asking for the runtime makes the folder first.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace fs = std::filesystem;

namespace FuzzSupport {

namespace {

fs::path MakeScratch() {
    // A memory file system where there is one: the targets write a file for every input.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("larkmoor-fuzz-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make the linking and copying
    // below fail.
    fs::remove_all(dir);
    const fs::path real = BuildPaths::Assets();
    fs::create_directories(dir / "assets" / "scenes");
    fs::create_directories(dir / "data");
    for (const char* linked : {"resources", "fonts", "settings", "documents"})
        if (fs::exists(real / linked)) fs::create_directory_symlink(real / linked, dir / "assets" / linked);
    // Scenes are copied, not linked, so a target can overwrite one without changing the real file.
    for (const auto& e : fs::directory_iterator(real / "scenes"))
        fs::copy_file(e.path(), dir / "assets" / "scenes" / e.path().filename());
    std::atexit([] { fs::remove_all(Scratch()); });
    return dir;
}

} // namespace

const fs::path& Scratch() {
    static const fs::path dir = MakeScratch();
    return dir;
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

Platform::Runtime& GameRuntime() {
    static Platform::Runtime* runtime = [] {
        Platform::Log::SetEchoToStderr(false);
        // Set before the runtime exists, so its data goes to the scratch folder from the start.
        Platform::DataFolder::SetPath((Scratch() / "data").string());
        auto* rt = new Platform::Runtime(Platform::RuntimeOptions{AssetsDir().string()});
        if (!rt->LoadBuildList() || !rt->LoadSceneNow(rt->BuildList().front())) std::abort();
        rt->Run(2);
        return rt;
    }();
    return *runtime;
}

} // namespace FuzzSupport
