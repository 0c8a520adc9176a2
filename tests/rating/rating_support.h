#pragma once
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "support/files_support.h"

namespace RatingTest {

using TestSupport::ReadText;
using TestSupport::TempFolder;
using TestSupport::WriteText;

// One run of the game on its real assets, from the title menu, with the given data folder.
struct GameRun {
    explicit GameRun(const std::string& dataFolder);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(0.125f);
    }
    Talvero::TalEngine& Engine() { return *Talvero::TalEngine::Instance(); }
    template <class T> T& System() { return *Engine().GetSystem<T>(); }
    template <class P> P& Persister() { return *System<Talvero::GamePersisters>().GetPersister<P>(); }

    Platform::LogCapture log;
    Platform::Runtime rt;
    // Broadcast events, links opened among them ("link:<address>").
    std::vector<std::string> events;

  private:
    int m_hook = 0;
};

} // namespace RatingTest
