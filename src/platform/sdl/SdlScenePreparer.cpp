/*
 * Prepares a scene's pictures as a state machine: read the files, decode them on a worker, keep
 * the results, then alternate between locking a batch of textures and filling it on a worker. The
 * cache is read into, locked and unlocked on the calling thread; the worker only decodes and
 * fills. Start comes first, then Continue once a frame until it returns false. Finish completes
 * the remaining work at once, while Stop drops it.
 */
#include "platform/sdl/SdlScenePreparer.h"

#include "platform/sdl/SdlTextureCache.h"
#include "platform/Threads.h"

namespace Platform::Sdl {

template <class Work>
void ScenePreparer::RunOnWorker(Work&& work) {
    // Cleared before the thread starts, so a worker that ends at once is still noticed. The
    // previous worker must already be joined, because assigning over a joinable std::thread
    // terminates the program.
    m_done = false;
    if (!CanStartThreads()) {
        work();
        m_done = true;
        return;
    }
    m_worker = std::thread([this, work = std::forward<Work>(work)] {
        work();
        m_done = true;
    });
}

void ScenePreparer::Join() {
    if (m_worker.joinable()) m_worker.join();
}

void ScenePreparer::Start(Clock::time_point now) {
    Stop();
    m_stop = false;
    m_started = now;
    m_step = Step::Reading;
}

bool ScenePreparer::Continue(Clock::time_point now) {
    if (m_step == Step::Idle) return false;
    if (now - m_started >= Cap) {
        m_stop = true;
        Finish();
        return false;
    }
    Clock::time_point until = Clock::now() + Slice;
    for (;;) {
        switch (m_step) {
        case Step::Idle:
            return false;
        case Step::Reading:
            if (!m_cache.ReadCollected(until)) return true;
            RunOnWorker([this] { m_cache.DecodeCollected(m_stop); });
            m_step = Step::Decoding;
            break;
        case Step::Decoding:
            if (!m_done) return true;
            Join();
            m_cache.KeepCollected();
            m_step = Step::Making;
            break;
        case Step::Making:
            if (Clock::now() >= until) return true;
            // False means no request is left to fill: with no texture locked yet, neither the time
            // nor the byte limit ends the search.
            if (!m_cache.LockRequested(until, SliceTextureBytes)) {
                m_step = Step::Idle;
                return false;
            }
            RunOnWorker([this] { m_cache.FillLocked(); });
            m_step = Step::Filling;
            break;
        case Step::Filling:
            if (!m_done) return true;
            Join();
            m_cache.UnlockFilled();
            m_step = Step::Making;
            break;
        }
    }
}

void ScenePreparer::Finish() {
    if (m_step == Step::Idle) return;
    // After a stop, what is being decoded now is kept; the files not started are decoded when drawn.
    Join();
    if (m_step == Step::Reading) {
        m_cache.ReadCollected(Clock::time_point::max());
        m_cache.DecodeCollected(m_stop);
    }
    if (m_step == Step::Reading || m_step == Step::Decoding) m_cache.KeepCollected();
    // The filled textures are still locked, and must be unlocked and kept before MakeRequested
    // locks more.
    if (m_step == Step::Filling) m_cache.UnlockFilled();
    m_cache.MakeRequested();
    m_step = Step::Idle;
}

void ScenePreparer::Stop() {
    m_stop = true;
    // The worker may still be writing into locked textures, so it is joined before DropCollected
    // unlocks them.
    Join();
    if (m_step != Step::Idle) m_cache.DropCollected();
    m_step = Step::Idle;
}

} // namespace Platform::Sdl
