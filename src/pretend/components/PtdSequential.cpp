/*
 * Walks through a list of objects, showing one at a time as events ask for it. InitComponent hides
 * them all and lets PlaySequence show the first; OnReceiveEvent moves m_curSeqIdx by one and calls
 * PlaySequence again; UpdateComponent hides the steps left behind. The index runs from 0 up to the
 * number of steps, and that top value means finished: with 3 steps, index 3 is past the end while
 * m_cur still points at the last step.
 */
#include "pretend/components/PtdSequential.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdSequential);

void PtdSequential::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_sequences", m_sequences);
    v.Field("m_startTweenId", m_startTweenId);
    v.Field("m_doneTweenId", m_doneTweenId);
    v.Field("m_nextEvs", m_nextEvs);
    v.Field("m_prevEvs", m_prevEvs);
    v.Field("m_hasLastEv", m_hasLastEv);
    v.Field("m_onLastEv", m_onLastEv);
}

void PtdSequential::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Null entries must go first, since the code below uses each step without a check.
    std::erase(m_sequences, nullptr);
    if (m_sequences.empty()) Platform::Log::Warning("ptd sequential on " + Name() + " has no steps");
    for (PtdObject* step : m_sequences)
        step->Owner()->SetActive(false);
    // With no current step, PlaySequence plays no done tween on its first call. An empty list is
    // finished at once, so that call raises the last event if there is one.
    m_cur = m_prev = nullptr;
    m_curSeqIdx = 0;
    PlaySequence();
}

void PtdSequential::PlaySequence() {
    if (m_cur) {
        m_prev = m_cur;
        m_prev->Tweener().PlayExistingTween({std::string_view(m_doneTweenId)});
    }
    if (m_curSeqIdx < static_cast<int>(m_sequences.size())) {
        m_cur = m_sequences[static_cast<size_t>(m_curSeqIdx)];
        m_cur->Owner()->SetActive(true);
        m_cur->Tweener().PlayExistingTween({std::string_view(m_startTweenId)});
    } else if (m_hasLastEv) {
        BroadcastEvent(m_onLastEv);
    }
}

bool PtdSequential::PlaysBoth(PtdObject* step) const {
    // Both tweens have to run on the same step for it to count as playing; one alone does not hold
    // off the next event.
    return step && step->Tweener().IsTweenPlaying(m_startTweenId) &&
           step->Tweener().IsTweenPlaying(m_doneTweenId);
}

bool PtdSequential::IsPlaying() const {
    return PlaysBoth(m_cur) || PlaysBoth(m_prev);
}

bool PtdSequential::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Next is asked before previous, so an event in both lists moves forward. A match is handled
    // even when no step is taken, as with a next event at the end.
    for (const SequentialEv& receiver : m_nextEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (!IsPlaying() && m_curSeqIdx < static_cast<int>(m_sequences.size())) {
            ++m_curSeqIdx;
            PlaySequence();
        }
        return true;
    }
    for (const SequentialEv& receiver : m_prevEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (!IsPlaying() && m_curSeqIdx > 0) {
            --m_curSeqIdx;
            PlaySequence();
        }
        return true;
    }
    return false;
}

void PtdSequential::UpdateComponent(float) {
    // Every step that went, not only the last one: a step left while its done tween still played
    // would otherwise stay shown for good. Stepping back from the finished state makes the last
    // step the current one again, and it stays.
    const bool finished = m_curSeqIdx >= static_cast<int>(m_sequences.size());
    for (PtdObject* step : m_sequences)
        if ((step != m_cur || finished) && step->Owner()->ActiveSelf() && !step->Tweener().IsPlaying())
            step->Owner()->SetActive(false);
}

} // namespace Talvero
