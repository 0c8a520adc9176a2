#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Math.h"
#include "platform/Script.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/TweenComponents.h"

namespace Platform {
class Image;
class Sprite;
} // namespace Platform

namespace Talvero {

// One frame of a sprite animation.
struct SpriteAnimData {
    Platform::Sprite* m_sprite = nullptr;
    float m_duration = 0;
    // Above 0: the image takes the sprite's native size, limited to this.
    float m_maxSize = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_sprite", m_sprite);
        v.Field("m_duration", m_duration);
        v.Field("m_maxSize", m_maxSize);
    }
};

// Shows sprites one after the other on an image; each clip is a segment, so loops work as for
// any tween. The component is its tween's target.
class TweenSpriteAnim : public Platform::Script, public ITween, public ITweenTarget<TweenAnimData> {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    void Setup() override;
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override;
    void Replay();

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    // Shows clip CurIdx: its sprite, its size limit and its position when it has one.
    void SetTargetData(const TweenAnimData& data) override;

    TweenCommonData m_tweenData;
    std::vector<SpriteAnimData> m_clips;
    // May be shorter than the clips, or empty.
    std::vector<Platform::Vec2> m_clipPositions;
    LoopData m_loopData;

  private:
    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    Platform::Image* m_image = nullptr;
};

} // namespace Talvero
