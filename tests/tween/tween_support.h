#pragma once
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "tween/ITween.h"
#include "tween/TweenTargetData.h"

namespace TweenTest {

// Records every value written and serves a value to read; for the engine tests.
class RecordingTarget : public Talvero::ITweenTarget<Talvero::TweenFadeData> {
  public:
    explicit RecordingTarget(float value = 0) : m_value(value) {}
    Talvero::TweenFadeData& GetTargetData(Talvero::TweenFadeData& data) override {
        data.TargetData.assign(1, m_value);
        return data;
    }
    void SetTargetData(const Talvero::TweenFadeData& data) override {
        m_value = data.TargetData.at(0);
        m_written.push_back(m_value);
        m_indices.push_back(data.CurIdx);
    }

    float m_value;
    std::vector<float> m_written;
    std::vector<int> m_indices;
};

// A tween that runs for a number of updates; counts what the chainer does with it.
class CountingTween : public Talvero::ITween {
  public:
    CountingTween(std::string id, int updates) : m_id(std::move(id)), m_updates(updates) {}
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override { ++m_setups; }
    void Play() override {
        ++m_plays;
        m_playing = true;
        m_left = m_updates;
    }
    void Stop() override {
        ++m_stops;
        m_playing = false;
    }
    void FastForward() override {
        ++m_fastForwards;
        m_playing = false;
    }
    bool UpdateTween(float dt) override {
        m_dts.push_back(dt);
        if (!m_playing) return false;
        if (--m_left > 0) return true;
        m_playing = false;
        return false;
    }

    std::string m_id;
    int m_updates;
    int m_left = 0;
    bool m_playing = false;
    int m_setups = 0, m_plays = 0, m_stops = 0, m_fastForwards = 0;
    std::vector<float> m_dts;
};

// A runtime with an empty scene and a canvas-less top object to hang test objects under.
class Scene {
  public:
    Scene();
    Platform::SceneObject* Make(const std::string& name, Platform::SceneObject* parent = nullptr);

    Platform::Runtime m_rt;
    Platform::SceneObject* m_root;
};

} // namespace TweenTest
