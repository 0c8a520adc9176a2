#pragma once
#include <string>

#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/TweenSegments.h"

namespace Talvero {

// A named tween of one value kind that a chainer can play; the typed tweens build its segments.
template <class T> class CTweenBase : public ITween {
  public:
    CTweenBase(std::string id, TargetType type, Platform::SceneObject* go)
        : CTweenBase(std::move(id), type, go, LoopData()) {}
    CTweenBase(std::string id, TargetType type, Platform::SceneObject* go, LoopData loop)
        : m_tween(type, go, std::move(id)), m_loop(loop) {
        m_frame = &m_tween.Frame();
    }
    // The frame record points into the tween.
    CTweenBase(const CTweenBase&) = delete;
    CTweenBase& operator=(const CTweenBase&) = delete;

    const std::string& TweenId() const override { return m_tween.Id(); }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    // Makes room for the segments, so that not even the first play allocates.
    void Setup() override { m_tween.ReserveSegments(SegmentCount()); }
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }
    // The callback runs on every call that finds the tween finished, also after the first.
    bool UpdateTween(float dt) override {
        if (m_tween.UpdateTween(dt)) return true;
        if (m_callback) m_callback();
        return false;
    }
    void Play() override {}

    CTweenBase& SetLoop(LoopData data) {
        m_loop = data;
        return *this;
    }
    CTweenBase& SetLoop(int count, Loop loop) { return SetLoop(LoopData(count, loop)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        m_callback = std::move(callback);
        return *this;
    }
    CTweenBase& Start() {
        Play();
        return *this;
    }

    CTween<T>& Tween() { return m_tween; }
    const LoopData& GetLoop() const { return m_loop; }

  protected:
    // How many segments a play builds.
    virtual std::size_t SegmentCount() const { return 1; }
    // Plays one segment per record from the current value, into the list the tween keeps.
    template <class Record, class ValueOf> void PlayPath(const std::vector<Record>& records, ValueOf valueOf) {
        std::vector<TweenLerpData>& segments = m_tween.Segments();
        TweenSegments::Build(TweenSegments::Fit(m_tween.Values(), T::ValueCount), records, valueOf, segments);
        m_tween.Play(std::move(segments), m_loop);
    }

    CTween<T> m_tween;
    LoopData m_loop;
    OnCompleteCallback m_callback;
};

} // namespace Talvero
