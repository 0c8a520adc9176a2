/*
 * Lets window tests launch the built game through a shell and check its exit code, its error text
 * and the colours of an image. FreshDir gives a test its own folder, RunExe runs the game there
 * with the folder's data directory, and LoadPng fills a Picture whose pixels are then compared.
 */
#include "platform/window/window_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BuildPaths.h"

namespace WindowTest {

Rgb Picture::At(int x, int yUp) const {
    // With height 10, yUp 0 reads stored row 9; a point outside gives -1 in each channel, a value
    // no stored byte has.
    int y = height - 1 - yUp;
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const std::uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
}

bool Picture::Near(int x, int yUp, Rgb e, int tol) const {
    Rgb c = At(x, yUp);
    return std::abs(c.r - e.r) <= tol && std::abs(c.g - e.g) <= tol && std::abs(c.b - e.b) <= tol;
}

bool LoadPng(const std::string& file, Picture& out) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.width = c->w;
    out.height = c->h;
    out.rgb.resize(static_cast<size_t>(c->w) * c->h * 3);
    // Surface rows may be padded to pitch bytes, so each row is copied alone to keep rgb tightly
    // packed, as At() expects.
    for (int y = 0; y < c->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch,
                    static_cast<size_t>(c->w) * 3, out.rgb.data() + static_cast<size_t>(y) * c->w * 3);
    SDL_FreeSurface(c);
    return true;
}

ExeResult RunExe(const std::string& dir, const std::string& args, const std::string& prefix) {
    std::string err = dir + "/stderr.txt";
    std::string cmd = "cd '" + dir + "' && SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " + prefix +
                      " '" + BuildPaths::GameExe() + "' --data-dir '" + dir + "/data' " + args + " > '" + dir +
                      "/stdout.txt' 2> '" + err + "'";
    int status = std::system(cmd.c_str());
    ExeResult r;
    // A shell that did not exit normally has no exit status and gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadText(err);
    return r;
}

std::string FreshDir(const std::string& name) {
    // Of this process, so suites of several build trees can run at once on one machine.
    std::string dir = ::testing::TempDir() + "/larkmoor_window_" + name + "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace WindowTest
