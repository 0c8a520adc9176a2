#pragma once
#include "pretend/PtdComponentActive.h"

namespace Larkmoor {

class LarkmoorPersister;

// Tells the lobby at its first frame whether this visit begins a new shopping game
// ("ev_newgame", once per shopping state) or goes on with one ("ev_continue_game").
class NewgameCheck : public Talvero::PtdComponentActive {
  public:
    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    void OnStartGame() override;
    // Reacts to nothing of its own.
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    static constexpr const char* kSenderId = "newgamechecker";
    static constexpr const char* kNewGameEv = "ev_newgame";
    static constexpr const char* kContinueGameEv = "ev_continue_game";

  private:
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
