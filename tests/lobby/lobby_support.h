#pragma once
#include <string>
#include <vector>

#include "game/LarkmoorPersister.h"
#include "game/LobbyController.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "pretend/PtdComponentActive.h"
#include "support/ear_support.h"

namespace LobbyTest {

// Journals every event its object is offered as "sender/event".
using LobbyEar = TestSupport::EventJournal;

// The lobby fixture: a boot scene whose engine keeps the persisters and the game system, and the
// lobby scene "lobby" with three listed aisles (aisle1..aisle3), their blockers and entrances
// (dairy, fruit, bakery, and an unlisted meat), a street with a mover, and the bunny at x 0.
struct LobbyRig {
    LobbyRig();
    ~LobbyRig();

    // Loads the lobby afresh and runs its first frame.
    void Visit();
    void Frame() { rt.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Send(const std::string& senderId, const std::string& eventId);
    // The aisle with that number has been shopped: its good goes into the lobby's entry.
    void FinishAisle(int number);

    Platform::SceneObject* Find(const std::string& path) { return rt.FindObject(path); }
    LobbyEar& Ear();
    Larkmoor::LobbyController& Lobby();
    Larkmoor::LarkmoorPersister& Persister();
    // Events heard in this visit.
    const std::vector<std::string>& Heard() { return Ear().m_heard; }
    bool Heard(const std::string& ev);

    static constexpr float kDt = 1.0f / 16.0f;

    Platform::LogCapture log;
    std::string dataDir;
    std::string previousDataDir;
    Platform::Runtime rt;
};

} // namespace LobbyTest
