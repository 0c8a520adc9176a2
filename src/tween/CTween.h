#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tween/TweenLerper.h"
#include "tween/TweenTargets.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {

// One property tween: its target, the value holder they share, and the segments while playing.
// The owner calls UpdateTween once per frame, or has Frame() advance it while it interpolates.
template <class T> class CTween {
  public:
    // The target of the given type on go, from a new target factory.
    CTween(TargetType type, Platform::SceneObject* go, std::string id)
        : m_ownedTarget(TweenTargetFactory<T>().Create(type, go)), m_target(m_ownedTarget.get()),
          m_id(std::move(id)) {
        ConnectFrame();
    }
    // A target the caller keeps alive for the tween's life.
    CTween(ITweenTarget<T>* target, std::string id) : m_target(target), m_id(std::move(id)) {
        ConnectFrame();
    }
    // These start playing at once.
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> lerpData, LoopData loopData)
        : m_target(target) {
        ConnectFrame();
        Play(std::move(lerpData), loopData);
    }
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> lerpData)
        : CTween(target, std::move(lerpData), LoopData()) {}
    CTween(ITweenTarget<T>* target, TweenLerpData lerpData)
        : CTween(target, Single(std::move(lerpData)), LoopData()) {}

    // The lerper and the frame record point at the holder inside this object.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    const std::string& Id() const { return m_id; }
    bool HasTarget() const { return m_target != nullptr; }

    // The property's current value.
    const TweenValues& Values() {
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData;
    }
    // Changes the property at once.
    void SetValues(const TweenValues& values) {
        m_values.TargetData = values;
        SetValues();
    }
    // Writes the holder's values to the property.
    void SetValues() {
        if (m_target) m_target->SetTargetData(m_values);
    }

    bool IsPlaying() const { return m_lerper.has_value(); }
    bool IsPaused() const { return m_frame.IsPaused(); }
    int CurrentIndex() const { return m_values.CurIdx; }
    // The segment being played, null when not playing.
    const TweenLerpData* PlayingSegment() const { return m_playing; }
    // The record of the interpolation being played: TweenFrame::Advance plays a frame of this tween
    // while it interpolates, as UpdateTween would.
    TweenFrame& Frame() { return m_frame; }

    // Restarts from scratch when already playing.
    void Play(std::vector<TweenLerpData> lerpData, LoopData loopData) {
        if (IsPlaying()) Stop();
        if (lerpData.empty()) {
            Platform::Log::Warning("Tween '" + m_id + "' has no segments to play");
            return;
        }
        m_lerper.emplace(m_values, m_frame, std::move(lerpData), loopData);
    }
    void Play(TweenLerpData lerpData, LoopData loopData) {
        std::vector<TweenLerpData>& segments = Segments();
        segments.push_back(std::move(lerpData));
        Play(std::move(segments), loopData);
    }
    // An empty list for the next play's segments, with the room of the segments played before:
    // fill it and pass it to Play moved, and replaying the tween allocates nothing.
    // Room for that many segments, made before the first play.
    void ReserveSegments(std::size_t count) { m_spareSegments.reserve(count); }
    std::vector<TweenLerpData>& Segments() {
        m_spareSegments.clear();
        return m_spareSegments;
    }

    void Pause() { m_frame.SetPaused(true); }
    void Resume() { m_frame.SetPaused(false); }
    // The property keeps the last value it received.
    void Stop() { Release(); }
    void FastForward() {
        if (!m_lerper) return;
        m_lerper->FastForward();
        SetValues();
        Stop();
    }

    // True while the tween still runs; a paused tween counts as running.
    bool UpdateTween(float dt) {
        if (m_frame.IsPaused()) return true;
        if (!m_lerper) return false;
        if (m_lerper->Lerping(dt)) {
            m_playing = m_lerper->Current();
            SetValues();
            return true;
        }
        // Ends on the end of the segment the lerper stopped on.
        m_lerper->SetDone();
        SetValues();
        Release();
        return false;
    }

  private:
    static std::vector<TweenLerpData> Single(TweenLerpData d) {
        std::vector<TweenLerpData> v;
        v.push_back(std::move(d));
        return v;
    }
    void ConnectFrame() {
        m_frame.SetHolder(m_values.TargetData);
        m_frame.SetOutput(m_target != nullptr, m_target ? m_target->ValueStore(m_values) : nullptr,
                          T::ValueCount);
    }
    // Ends the play, keeping its segment list for the next one.
    void Release() {
        if (!m_lerper) return;
        m_frame.End();
        m_playing = nullptr;
        m_spareSegments = m_lerper->TakeNodes();
        m_lerper.reset();
    }

    // Made before m_target, which points at it.
    std::unique_ptr<ITweenTarget<T>> m_ownedTarget;
    // What a frame reads, side by side.
    TweenFrame m_frame;
    T m_values;
    ITweenTarget<T>* m_target = nullptr;
    // The lerper's segment as of the last frame it played.
    const TweenLerpData* m_playing = nullptr;
    std::optional<TweenLerper> m_lerper;
    std::vector<TweenLerpData> m_spareSegments;
    std::string m_id;
};

} // namespace Talvero
