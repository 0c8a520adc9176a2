#pragma once
#include <functional>
#include <string>

namespace Talvero {

// Called once a tween or a chunk of tweens has finished.
using OnCompleteCallback = std::function<void()>;

// A named tween that a chainer can register, play and advance.
class ITween {
  public:
    virtual ~ITween() = default;
    virtual const std::string& TweenId() const = 0;
    virtual bool IsPlaying() const = 0;
    // Builds what the tween needs; a chainer calls it when the tween is registered.
    virtual void Setup() = 0;
    // Starts from the property's current value.
    virtual void Play() = 0;
    // Leaves the property where it is.
    virtual void Stop() = 0;
    // Jumps to the end value and stops.
    virtual void FastForward() = 0;
    // True while the tween still runs.
    virtual bool UpdateTween(float dt) = 0;

    // What the next frame of this tween reads besides the tween itself (null when not known),
    // for its player to ask memory for ahead of time; it may be stale, as it is never read.
    const void* FrameMemory() const { return m_frameMemory; }

  protected:
    const void* m_frameMemory = nullptr;
};

} // namespace Talvero
