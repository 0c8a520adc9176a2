#pragma once
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/Math.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/SenderEvents.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

class PtdObject;

// A tween chain of the owner to play, or to stop.
struct TweenableData {
    std::string m_tweenId;
    bool m_shouldStop = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_tweenId", m_tweenId);
        v.Field("m_shouldStop", m_shouldStop);
    }
};

class ArrayableEv : public BaseReceiverEv {};

class ArrayableAnimEv : public BaseReceiverEv {
  public:
    float m_duration = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_duration", m_duration);
    }
};

class SelectableEv : public BaseReceiverEv {
  public:
    int m_delta = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_delta", m_delta);
    }
};

class PoolableEv : public BaseReceiverEv {};

class CounterDeltaEv : public BaseReceiverEv {
  public:
    bool m_resetFirst = false;
    int m_delta = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_resetFirst", m_resetFirst);
        v.Field("m_delta", m_delta);
    }
};

class CounterMaxEv : public BaseReceiverEv {
  public:
    int m_max = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_max", m_max);
    }
};

class TextEv : public BaseReceiverEv {
  public:
    std::string m_text;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_text", m_text);
    }
};

class DestroyerEv : public BaseReceiverEv {
  public:
    Platform::Vec2 m_anchorFromCenter;
    // if not defined, will play the default one in PtdDestroyer instead
    std::string m_destroyTweenId;
    BaseSenderEv m_onDestroyedEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_anchorFromCenter", m_anchorFromCenter);
        v.Field("m_destroyTweenId", m_destroyTweenId);
        v.Field("m_onDestroyedEv", m_onDestroyedEv);
    }
};

class StickableEv : public BaseReceiverEv {
  public:
    bool m_centerToParent = false;
    // if it should center to parent, offset pos will offset from parent's center pos, otherwise it
    // will offset from the current position
    Platform::Vec2 m_offset;
    // time in sec of how long it animates towards the new sticking pos
    float m_duration = 0;
    StickableSenderEv m_onStickedEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_centerToParent", m_centerToParent);
        v.Field("m_offset", m_offset);
        v.Field("m_duration", m_duration);
        v.Field("m_onStickedEv", m_onStickedEv);
    }
};

class AttachEv : public BaseReceiverEv {
  public:
    PtdObject* m_parent = nullptr;
    Platform::UiRect* m_parentArea = nullptr;
    BaseSenderEv m_onAttachedEv;

    // Out of line: the references need the complete classes.
    void Fields(Platform::FieldVisitor& v) override;
};

class AudioEv : public BaseReceiverEv {
  public:
    std::vector<SfxData> m_sfxs;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_sfxs", m_sfxs);
    }
};

class VisualEv : public BaseReceiverEv {
  public:
    std::vector<TweenableData> m_data;
    // leave both sender and event ids empty if no on done tween ev should be sent
    TweenSenderEv m_onDoneTweenEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_data", m_data);
        v.Field("m_onDoneTweenEv", m_onDoneTweenEv);
    }
};

class AudioVisualEv : public BaseReceiverEv {
  public:
    TweenableData m_tween;
    std::vector<SfxData> m_sfxs;
    // leave both sender and event ids empty if no on done tween ev should be sent
    TweenSenderEv m_onDoneTweenEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_tween", m_tween);
        v.Field("m_sfxs", m_sfxs);
        v.Field("m_onDoneTweenEv", m_onDoneTweenEv);
    }
};

class NavigatorSceneEv : public BaseReceiverEv {
  public:
    std::string m_sceneId;
    std::vector<SfxData> m_sfxs;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_sceneId", m_sceneId);
        v.Field("m_sfxs", m_sfxs);
    }
};

class ScreenCaptureEv : public BaseReceiverEv {};

class SequentialEv : public BaseReceiverEv {};

class RendererEv : public BaseReceiverEv {};

// Of the particle controller: narrows the sprites it picks from.
class LimitSpriteSelectionEv : public BaseReceiverEv {
  public:
    int m_limitStart = 0;
    int m_limitEnd = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_limitStart", m_limitStart);
        v.Field("m_limitEnd", m_limitEnd);
    }
};

// Of the random number component: when it matches, a number is drawn and sent.
class RandomNumberEvent : public BaseReceiverEv {
  public:
    RandomNumberSenderEv m_onRandomNumberEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_onRandomNumberEv", m_onRandomNumberEv);
    }
};

} // namespace Talvero
