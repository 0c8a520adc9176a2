// The game killed with SIGKILL at random moments of the scripted rounds, again and again on one
// data folder: every save file left behind parses, the progress never goes backwards, and the
// next start succeeds. The moments are random, so what is checked holds at any of them. The
// first round is played whole; the runs after it play the second round, which pays too, so kills
// land in its aisles, at its checkout and while its payment is saved.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

extern char** environ;

using namespace E2eTest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Outcome {
    bool killed = false;
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::chrono::milliseconds took{0};
};

// Runs the game in dir and kills it after the given time, unless it ends before.
Outcome RunGame(const fs::path& dir, const std::vector<std::string>& args,
                std::chrono::milliseconds killAfter) {
    std::vector<std::string> words = {BuildPaths::GameExe(), "--headless"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome out;
    if (spawned != 0) return out;
    const auto start = Clock::now();
    const auto deadline = start + killAfter;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            out.killed = true;
            out.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out.exited = WIFEXITED(status);
    out.code = out.exited ? WEXITSTATUS(status) : -1;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    out.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return out;
}

int SavedProgress(const fs::path& data) {
    auto j = nlohmann::json::parse(ReadText((data / "larkmoorsupermarket.txt").string()), nullptr, false);
    return j.is_object() && j.contains("m_progress") && j["m_progress"].is_number_integer()
               ? j["m_progress"].get<int>()
               : -1;
}

// The round for a folder at that progress: the first round until one is paid (once the consent
// screen has been answered it does not show again, so its tap goes), then the second. Later rounds
// have longer lists than the second round plays; their runs end at one of its checks.
std::string RoundScript(const fs::path& data) {
    if (SavedProgress(data) >= 1) return ReadText(BuildPaths::SecondRoundScript());
    const bool consentGiven = fs::exists(data / "privacypolicy.txt");
    std::istringstream in(ReadText(BuildPaths::RoundScript()));
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (!consentGiven || line.find("PrivacyPolicyManager") == std::string::npos) out += line + "\n";
    return out;
}

// Every problem with the files a run left in the data folder.
std::vector<std::string> SaveProblems(const fs::path& data) {
    std::vector<std::string> problems;
    for (const auto& e : fs::directory_iterator(data)) {
        std::string name = e.path().filename().string();
        if (name.find(".corrupt") != std::string::npos)
            problems.push_back(name + ": a save file was unreadable");
        else if (name.ends_with(".txt") &&
                 !nlohmann::json::parse(ReadText(e.path().string()), nullptr, false).is_object())
            problems.push_back(name + ": does not parse");
    }
    return problems;
}

} // namespace

TEST(Kill, SavesSurviveKillsAtRandomMomentsOfARound) {
    const fs::path dir = fs::temp_directory_path() / ("larkmoor-kill-" + std::to_string(getpid()));
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto argsOn = [](const fs::path& folder) {
        return std::vector<std::string>{"--script", "round.txt", "--data-dir", folder.string()};
    };
    auto writeScript = [&] { std::ofstream(dir / "round.txt", std::ios::trunc) << RoundScript(data); };

    // A whole round first: a progress to keep.
    writeScript();
    Outcome whole = RunGame(dir, argsOn(data), std::chrono::minutes(2));
    ASSERT_TRUE(whole.exited && whole.code == 0) << "the round failed on its own: " << whole.code;
    int progress = SavedProgress(data);
    ASSERT_EQ(progress, 1);

    // The second round played whole on a copy of the folder: it pays, and how long it takes here
    // (the sanitized build runs slower) bounds the moments of the kills.
    const fs::path copy = dir / "copy";
    fs::copy(data, copy, fs::copy_options::recursive);
    writeScript();
    Outcome second = RunGame(dir, argsOn(copy), std::chrono::minutes(2));
    ASSERT_TRUE(second.exited && second.code == 0) << "the second round failed on its own: " << second.code;
    ASSERT_EQ(SavedProgress(copy), 2);
    fs::remove_all(copy);

    // Every other moment falls in the last fifth of the second round, its checkout and payment:
    // until one of them ends after the payment is saved, the runs play that round again.
    std::mt19937 rng(20261223);
    const long length = std::max(20L, static_cast<long>(second.took.count()));
    std::uniform_int_distribution<long> anywhere(10, length), late(length * 4 / 5, length);
    int kills = 0;
    for (int run = 0; run < 24; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        writeScript();
        const long moment = run % 2 ? late(rng) : anywhere(rng);
        Outcome o = RunGame(dir, argsOn(data), std::chrono::milliseconds(moment));
        // A run that ends by itself ends well, or with a failed check of the script, never by a
        // signal.
        if (!o.killed) {
            EXPECT_TRUE(o.exited && (o.code == 0 || o.code == 1)) << o.code << " " << o.signal;
        }
        kills += o.killed;
        EXPECT_EQ(SaveProblems(data), std::vector<std::string>{});
        int now = SavedProgress(data);
        EXPECT_GE(now, progress);
        progress = now;
    }
    // How many moments fall inside a run depends on how fast this machine plays (later rounds
    // end sooner, on a check of a longer list); at least one must, or nothing here was killed.
    EXPECT_GE(kills, 1);

    // The next start after all that: it runs, says nothing is wrong and leaves no temporaries.
    Outcome next = RunGame(dir, {"--frames", "120", "--data-dir", data.string(), "--trace", "trace.jsonl"},
                           std::chrono::minutes(1));
    ASSERT_TRUE(next.exited && next.code == 0) << next.code << " " << next.signal;
    for (const TraceRecord& r : ReadTrace((dir / "trace.jsonl").string()))
        EXPECT_NE(r.level, "error") << r.text;
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path().filename();
    EXPECT_EQ(SaveProblems(data), std::vector<std::string>{});
    EXPECT_GE(SavedProgress(data), progress);
    fs::remove_all(dir);
}
