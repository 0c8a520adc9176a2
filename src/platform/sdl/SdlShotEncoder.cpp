#include "platform/sdl/SdlShotEncoder.h"
#include "platform/Threads.h"

#include <utility>

#include "platform/Png.h"

namespace Platform::Sdl {

namespace {
// Shots queued at most beside the one being encoded; one more waits. Scripts take their shots
// frames apart, so one is enough, and each holds a whole frame.
constexpr size_t MaxQueued = 1;
} // namespace

ShotEncoder::~ShotEncoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

std::vector<std::uint8_t> ShotEncoder::Buffer() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_spareBuffer, {});
}

void ShotEncoder::Encode(std::string file, std::vector<std::uint8_t> rgb, int width, int height) {
    Job job{std::move(file), std::move(rgb), width, height};
    // The thread starts with the first shot: most runs take none.
    if (!m_thread.joinable() && CanStartThreads()) m_thread = std::thread([this] { Run(); });
    if (!m_thread.joinable()) {
        Compress(job);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.size() < MaxQueued; });
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void ShotEncoder::Finish() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void ShotEncoder::TakeEncoded(std::vector<Encoded>& out) {
    std::lock_guard lock(m_mutex);
    for (Encoded& e : m_encoded)
        out.push_back(std::move(e));
    m_encoded.clear();
}

void ShotEncoder::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Stopping, the queue is encoded first.
        if (m_jobs.empty()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        m_changed.notify_all();
        lock.unlock();
        Compress(job);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void ShotEncoder::Compress(Job& job) {
    Encoded encoded{std::move(job.file), Png::EncodeRgb(job.rgb, job.width, job.height, Png::Compression::Fast)};
    std::lock_guard lock(m_mutex);
    m_encoded.push_back(std::move(encoded));
    // One buffer is kept for the next shot; more would only hold memory.
    if (m_spareBuffer.empty()) m_spareBuffer = std::move(job.rgb);
}

} // namespace Platform::Sdl
