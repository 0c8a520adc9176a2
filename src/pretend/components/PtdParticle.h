#pragma once
#include <optional>

#include "core/Timer.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Script.h"
#include "pretend/components/PtdParticleController.h"

namespace Platform {
class Image;
class SceneObject;
class UiRect;
} // namespace Platform

namespace Talvero {

class IParticle {
  public:
    virtual ~IParticle() = default;
    virtual void InitParticle(PtdParticleController& controller, Platform::UiRect& area) = 0;
    virtual void UpdateParticle(float dt) = 0;
    virtual void ResetParticle() = 0;
    virtual void OnInitTimerShow() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

class PtdParticle;

// What a particle kind brings besides its motion: the script that gives the motion and the
// defaults (alpha per second, show delay and speed ranges) that the controller's set ranges
// replace.
struct ParticleKind {
    PtdParticle& (*addScript)(Platform::SceneObject& obj);
    float alphaInc;
    ParticleRangeCustomization showDelay;
    ParticleRangeCustomization speedX;
    ParticleRangeCustomization speedY;
};

// The kind of that type; confetti for a value no kind has.
const ParticleKind& KindOf(ParticleType type);

// One particle: waits a random delay, fades in while it moves, fades out when its kind says its
// life is over, and starts again while the controller loops. Driven by its controller only.
class PtdParticle : public Platform::Script, public IParticle {
  public:
    void InitParticle(PtdParticleController& controller, Platform::UiRect& area) override;
    void UpdateParticle(float dt) override;
    void ResetParticle() override;
    void OnInitTimerShow() override;
    void OnShow() override;
    void OnHide() override;

    bool IsPlaying() const { return m_isPlaying; }
    Platform::Image* GetImage() const { return m_image; }
    const ParticleRangeCustomization& ShowDelay() const { return m_showDelay; }
    const ParticleRangeCustomization& SpeedXRange() const { return m_speedXRange; }
    const ParticleRangeCustomization& SpeedYRange() const { return m_speedYRange; }

  protected:
    virtual ParticleType Type() const = 0;
    virtual void UpdateMove(float dt) = 0;
    virtual void UpdateShow(float dt);
    virtual void UpdateHide(float dt);
    virtual void UpdateTimer(float dt);
    virtual void OnDone();

    // Random(min, max), max excluded.
    int Rand(int min, int max) { return m_rand->Next(min, max); }
    int Rand(const ParticleRangeCustomization& r) { return m_rand->Next(r.min, r.max); }
    // Negated when a further draw Random(1, 3) gives 1.
    float WithRandomSign(float v) { return Rand(1, 3) == 1 ? -v : v; }
    // Hundredths of a second.
    void StartTimer(int hundredths) { m_timer.emplace(static_cast<float>(hundredths) / 100.0f); }
    float Alpha() const;
    void SetAlpha(float a);
    Platform::Vec2 Pos() const;
    void SetPos(Platform::Vec2 p);
    void RandomScaleAndRotation(int minScale, int maxScale);

    Platform::UiRect* m_area = nullptr;
    Platform::UiRect* m_rectTransform = nullptr;
    Platform::Image* m_image = nullptr;
    Platform::Random* m_rand = nullptr;
    std::optional<Timer> m_timer;
    PtdParticleController* m_controller = nullptr;
    bool m_isPlaying = false;
    bool m_isShowing = false;
    bool m_isHiding = false;
    float m_speedX = 0;
    float m_speedY = 0;
    float m_speedR = 0;
    float m_alphaInc = 0;
    ParticleRangeCustomization m_showDelay;
    ParticleRangeCustomization m_speedXRange;
    ParticleRangeCustomization m_speedYRange;
};

// Falls from above the area, swaying and spinning; shows at once.
class PtdConfetti : public PtdParticle {
  public:
    void ResetParticle() override;
    void OnShow() override;

  protected:
    ParticleType Type() const override { return ParticleType::Confetti; }
    void UpdateMove(float dt) override;

  private:
    void NewSwayTarget();
    float m_targetX = 0;
};

// Shows up anywhere in the area, drifts and bends upwards.
class PtdDust : public PtdParticle {
  public:
    void ResetParticle() override;
    void OnShow() override;

  protected:
    ParticleType Type() const override { return ParticleType::Dust; }
    void UpdateMove(float dt) override;

  private:
    float m_speedDistance = 0;
};

// Bursts up from the centre and falls back.
class PtdSplash : public PtdParticle {
  public:
    void ResetParticle() override;
    void OnShow() override;

  protected:
    ParticleType Type() const override { return ParticleType::Splash; }
    void UpdateMove(float dt) override;

  private:
    float m_gravity = 0;
};

// Flies in a straight line from the centre to a point beyond the area's edge, in a time drawn
// from the X range (hundredths); it fades out on arrival.
class PtdSpread : public PtdParticle {
  public:
    void ResetParticle() override;

  protected:
    ParticleType Type() const override { return ParticleType::Spread; }
    void UpdateMove(float dt) override;
    void OnDone() override;

  private:
    float m_targetX = 0;
    float m_targetY = 0;
    // The flight: linear from the centre, advanced only while playing.
    bool m_isFlying = false;
    float m_flightTime = 0;
    float m_flightElapsed = 0;
};

// A star that brightens and fades in place.
class PtdTwinkle : public PtdParticle {
  public:
    void InitParticle(PtdParticleController& controller, Platform::UiRect& area) override;
    void ResetParticle() override;

  protected:
    ParticleType Type() const override { return ParticleType::Twinkle; }
    void UpdateMove(float dt) override;

  private:
    float m_posX = 0;
    float m_posY = 0;
    // Alpha per frame.
    float m_speed = 0;
};

} // namespace Talvero
