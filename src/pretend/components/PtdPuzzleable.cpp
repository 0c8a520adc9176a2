/*
 * Polls a list of solve conditions every frame and latches m_hasSolved once they all agree.
 * InitComponent copies the usable entries of m_puzzleables into m_puzzleConditions, so the polling
 * needs no null checks.
 */
#include "pretend/components/PtdPuzzleable.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPuzzleable);

void PtdPuzzleable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_puzzleables", m_puzzleables);
    v.Field("m_onSolvedEv", m_onSolvedEv);
}

void PtdPuzzleable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Resetting the latch and the list lets a repeated init start over without duplicate
    // conditions.
    m_hasSolved = false;
    m_puzzleConditions.clear();
    for (IPuzzleSolveCondition* condition : m_puzzleables) {
        // A reference to an object without a solve condition resolves to nothing.
        if (!condition) {
            Platform::Log::Warning("ptd puzzleable on " + Name() +
                                   " has an entry that is not a solve condition, it is left out");
            continue;
        }
        m_puzzleConditions.push_back(condition);
    }
}

void PtdPuzzleable::UpdateComponent(float) {
    if (m_hasSolved) return;
    // all_of is true for an empty list, so without any conditions the first update counts as
    // solved.
    if (!std::all_of(m_puzzleConditions.begin(), m_puzzleConditions.end(),
                     [](const IPuzzleSolveCondition* c) { return c->HasSolved(); }))
        return;
    // Set before the broadcast, so a reaction that asks IsSolved() already gets true.
    m_hasSolved = true;
    BroadcastEvent(m_onSolvedEv);
}

} // namespace Talvero
