/*
 * Defines the script components that hold a tween's settings and act as an ITween for a chainer.
 * The base class keeps what the kinds share, the id, target, property type and loop, and owns the
 * typed tween that does the work. A concrete component adds its own data, exposes it through
 * Fields and builds the matching tween in CreateTween. The settings are plain public members read
 * at Setup, so values filled in before that call are the ones that get played.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Script.h"
#include "tween/ITween.h"
#include "tween/TweenData.h"
#include "tween/TweenTargetData.h"

namespace Talvero {

// The name of a configured tween, and the object it animates when not its own.
struct TweenCommonData {
    std::string m_id;
    Platform::SceneObject* m_otherTarget = nullptr;

    // An explicit target wins over the component's own object. The result is null only when both
    // are null.
    Platform::SceneObject* GetTweenObject(Platform::SceneObject* own) const {
        return m_otherTarget ? m_otherTarget : own;
    }

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_id", m_id);
        v.Field("m_otherTarget", m_otherTarget);
    }
};

// A tween configured in a scene. Inert until Setup(), which a chainer calls when it registers it.
class TweenComponent : public Platform::Script, public ITween {
  public:
    const std::string& TweenId() const override { return m_tweenData.m_id; }
    // False before Setup as well, since there is no tween yet.
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Builds a new typed tween; a running one is dropped where it stands.
    void Setup() override;
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override;

    TweenCommonData m_tweenData;
    // The starting value for a new component; TweenNumber replaces it in its constructor.
    TargetType m_type = TargetType::Image;
    LoopData m_loopData;

  protected:
    // Called on each Setup. It returns a fresh tween that the base then owns, so an override
    // should keep no pointer to it: the next Setup destroys it.
    virtual std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) = 0;
    // The settings every property tween shares, around the kind's own data.
    template <class Data> void CommonFields(Platform::FieldVisitor& v, const char* dataName, Data& data) {
        v.Field("m_tweenData", m_tweenData);
        v.Field("m_type", m_type);
        // The one name that differs between kinds. The names around it are the same for each
        // component that calls this.
        v.Field(dataName, data);
        v.Field("m_loopData", m_loopData);
    }

    // Null until Setup; its presence is what the forwarding methods test.
    std::unique_ptr<ITween> m_tween;
};

class TweenMove : public TweenComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override { CommonFields(v, "m_moveData", m_moveData); }
    std::vector<MoveData> m_moveData;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

class TweenScale : public TweenComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override { CommonFields(v, "m_scaleData", m_scaleData); }
    std::vector<ScaleData> m_scaleData;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

class TweenRotation : public TweenComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override { CommonFields(v, "m_rotationData", m_rotationData); }
    std::vector<RotationData> m_rotationData;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

class TweenFade : public TweenComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override {
        CommonFields(v, "m_fadeData", m_fadeData);
        // Visited after the shared settings, because only this kind has it.
        v.Field("m_shouldFlipOnStart", m_shouldFlipOnStart);
    }
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

class TweenColor : public TweenComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override { CommonFields(v, "m_colorData", m_colorData); }
    std::vector<ColorData> m_colorData;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

class TweenNumber : public TweenComponent {
  public:
    // m_type is inherited, so its default cannot be changed by an initialiser here. The body runs
    // after the base has set Image, and a visitor can still write another value through Fields.
    TweenNumber() { m_type = TargetType::Text; }
    void Fields(Platform::FieldVisitor& v) override { CommonFields(v, "m_numData", m_numData); }
    // One record and not a list as in the other kinds: a number tween has a single segment.
    NumberData m_numData;

  protected:
    std::unique_ptr<ITween> CreateTween(Platform::SceneObject* target) override;
};

} // namespace Talvero
