#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

namespace Platform::Sdl {

class TextureCache;

// Makes a new scene's pictures over the frames after it loads, so that no frame of a window waits
// long for them: once the drawer has noted what the scene draws (TextureCache::PlanCollected),
// each Continue does a slice of the main thread's work (reading the files, making the textures,
// keeping them) while the files are decoded and the pictures scaled on worker threads. While it
// is busy, nothing but the preparer may touch the cache (the runtime is held and nothing drawn).
class ScenePreparer {
  public:
    using Clock = std::chrono::steady_clock;
    // The main thread's share of a frame.
    static constexpr auto Slice = std::chrono::microseconds(2500);
    // At most this many bytes of new textures a frame (beyond the first): SDL clears each one's
    // pixels as it is made, at a few megabytes a millisecond.
    static constexpr size_t SliceTextureBytes = size_t(4) << 20;
    // A scene is held at most this long for its pictures; then what is left is made at once, or,
    // for files not decoded yet, as they are drawn.
    static constexpr auto Cap = std::chrono::milliseconds(500);

    explicit ScenePreparer(TextureCache& cache) : m_cache(cache) {}
    ~ScenePreparer() { Stop(); }
    ScenePreparer(const ScenePreparer&) = delete;
    ScenePreparer& operator=(const ScenePreparer&) = delete;

    // Starts on what the cache has noted; now: when the scene loaded (the cap runs from it).
    void Start(Clock::time_point now);
    // One frame's slice; false once the pictures are ready (or the cap has passed: the rest is
    // then done before it returns).
    bool Continue(Clock::time_point now);
    bool Busy() const { return m_step != Step::Idle; }
    // Does what is left at once (a frame drawn while busy, the cap) and waits for the workers.
    void Finish();
    // Gives up what is not made yet and waits for the workers (a new renderer, the end).
    void Stop();

  private:
    enum class Step { Idle, Reading, Decoding, Making, Filling };
    // Runs work on the worker; done is set when it has finished.
    template <class Work>
    void RunOnWorker(Work&& work);
    // Waits for the worker, if there is one.
    void Join();

    TextureCache& m_cache;
    Step m_step = Step::Idle;
    Clock::time_point m_started;
    std::thread m_worker;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
};

} // namespace Platform::Sdl
