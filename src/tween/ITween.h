#pragma once
#include <functional>
#include <string>

namespace Talvero {

class TweenFrame;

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

    // The record its frames play through while it interpolates, null for a tween without one: a
    // player calls its Advance first, and UpdateTween only when that declines.
    TweenFrame* Frame() const { return m_frame; }

  protected:
    TweenFrame* m_frame = nullptr;
};

} // namespace Talvero
