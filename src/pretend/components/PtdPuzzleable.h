#pragma once
#include <vector>

#include "pretend/IPuzzleSolveCondition.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/SenderEvents.h"

namespace Talvero {

// Watches other components until all of them report solved, then raises its solved event once.
// The watch runs whether or not the component is active; solved is not saved, so a reloaded
// scene whose parts still rest solved raises the event again at its first update.
class PtdPuzzleable : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    bool IsSolved() const { return m_hasSolved; }

    std::vector<IPuzzleSolveCondition*> m_puzzleables;
    PuzzleableEv m_onSolvedEv;

  private:
    std::vector<IPuzzleSolveCondition*> m_puzzleConditions;
    bool m_hasSolved = false;
};

} // namespace Talvero
