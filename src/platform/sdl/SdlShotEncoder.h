#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Sdl {

// Compresses screenshots (RGB frames) into PNG bytes on a thread of its own, so that the frames
// after a screenshot are played while it is encoded; the caller writes the files on its own
// thread (where failures are logged). On a machine of one core it encodes on the spot. An
// encoded shot's pixel buffer is kept for the next.
class ShotEncoder {
  public:
    struct Encoded {
        std::string file;
        // Empty when the frame could not be encoded.
        std::vector<std::uint8_t> png;
    };

    ShotEncoder() = default;
    // Encodes what is still queued first.
    ~ShotEncoder();
    ShotEncoder(const ShotEncoder&) = delete;
    ShotEncoder& operator=(const ShotEncoder&) = delete;

    // A buffer for the next shot's pixels.
    std::vector<std::uint8_t> Buffer();
    // Queues the frame (width x height RGB bytes, rows from the top) to be encoded for file; waits
    // while a few shots are still queued, so that the buffers held stay few.
    void Encode(std::string file, std::vector<std::uint8_t> rgb, int width, int height);
    // Waits until every queued shot is encoded.
    void Finish();
    // Moves the shots encoded since the last call into out, in the order queued.
    void TakeEncoded(std::vector<Encoded>& out);

  private:
    struct Job {
        std::string file;
        std::vector<std::uint8_t> rgb;
        int width = 0, height = 0;
    };
    void Run();
    // Encodes the job, then files the result and gives back its buffer (m_mutex not held).
    void Compress(Job& job);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    // A job taken by the thread and not yet encoded.
    bool m_busy = false;
    bool m_stop = false;
    std::vector<Encoded> m_encoded;
    // The pixel buffer of the last shot encoded, for the next.
    std::vector<std::uint8_t> m_spareBuffer;
    std::thread m_thread;
};

} // namespace Platform::Sdl
