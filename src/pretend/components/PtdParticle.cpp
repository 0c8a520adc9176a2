/*
 * Moves and fades the single particles of an effect, in five kinds that share one life cycle. The
 * controller calls InitParticle once, OnInitTimerShow at each start, then UpdateParticle. A
 * particle waits out a random delay, shows while UpdateMove moves it, fades out after OnHide, and
 * either begins again or reports back through OnDone. The kinds override the reset and the motion,
 * while three flags and a single timer carry the state between frames.
 */
#include "pretend/components/PtdParticle.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/Graphics.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/ImageExtensions.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdConfetti);
PLATFORM_REGISTER_SCRIPT(PtdDust);
PLATFORM_REGISTER_SCRIPT(PtdSplash);
PLATFORM_REGISTER_SCRIPT(PtdSpread);
PLATFORM_REGISTER_SCRIPT(PtdTwinkle);

namespace {
// [x]: to the nearest whole number, halves to even.
int Round(float x) {
    return static_cast<int>(std::nearbyint(x));
}

template <class T> PtdParticle& Add(Platform::SceneObject& obj) {
    return obj.AddComponent<T>();
}

// In the order of ParticleType.
constexpr ParticleKind kKinds[] = {
    {Add<PtdConfetti>, 1, {1, 1}, {20, 50}, {70, 400}},
    {Add<PtdDust>, 4, {0, 60}, {1, 40}, {20, 80}},
    {Add<PtdSplash>, 4, {0, 300}, {0, 180}, {220, 400}},
    {Add<PtdSpread>, 20, {0, 200}, {100, 250}, {0, 0}},
    {Add<PtdTwinkle>, 0, {0, 250}, {11, 11}, {11, 11}},
};
} // namespace

// A negative value becomes a huge index in the cast, so the one bound check catches it too.
const ParticleKind& KindOf(ParticleType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kKinds) ? kKinds[i] : kKinds[0];
}

void PtdParticle::InitParticle(PtdParticleController& controller, Platform::UiRect& area) {
    m_controller = &controller;
    m_area = &area;
    m_rectTransform = &Rect();
    m_image = GetComponent<Platform::Image>();
    m_rand = &controller.Rand();
    m_speedX = m_speedY = m_speedR = 0;
    m_isPlaying = m_isShowing = m_isHiding = false;
    Owner()->SetActive(false);
    // Needs the area, rectangle and random source set above. The ranges are only filled in below,
    // so the speeds drawn here are provisional; OnInitTimerShow resets again before the particle
    // shows.
    ResetParticle();
    // The kind's defaults, each replaced by the controller's range when that is set.
    const ParticleKind& kind = KindOf(Type());
    m_alphaInc = kind.alphaInc;
    m_showDelay = controller.m_showDelay.IsSet() ? controller.m_showDelay : kind.showDelay;
    m_speedXRange = controller.m_speedXRange.IsSet() ? controller.m_speedXRange : kind.speedX;
    m_speedYRange = controller.m_speedYRange.IsSet() ? controller.m_speedYRange : kind.speedY;
}

void PtdParticle::ResetParticle() {}

void PtdParticle::OnInitTimerShow() {
    ResetParticle();
    SetAlpha(0);
    StartTimer(Rand(m_showDelay));
}

// The hide step runs before the move and clears m_isPlaying when the fade ends, so a particle that
// has just finished isn't moved or sent into hiding again in the same frame.
void PtdParticle::UpdateParticle(float dt) {
    if (m_timer) UpdateTimer(dt);
    if (m_isShowing) UpdateShow(dt);
    if (m_isHiding) UpdateHide(dt);
    if (m_isPlaying) UpdateMove(dt);
}

void PtdParticle::UpdateTimer(float dt) {
    if (m_timer->UpdateTimer(dt)) return;
    // Cleared before the calls below, because some kinds start the timer again in OnShow, for
    // their visible life; a later reset would drop that run. m_isPlaying tells the end of the
    // delay from the end of the life.
    m_timer.reset();
    if (m_isPlaying)
        OnHide();
    else
        OnShow();
}

void PtdParticle::OnShow() {
    Owner()->SetActive(true);
    m_isPlaying = true;
    m_isShowing = true;
}

void PtdParticle::UpdateShow(float dt) {
    const float a = Alpha() + m_alphaInc * dt;
    if (a >= 1) {
        SetAlpha(1);
        m_isShowing = false;
    } else {
        SetAlpha(a);
    }
}

// m_isPlaying stays set, so the particle's motion goes on during the fade.
void PtdParticle::OnHide() {
    m_isHiding = true;
}

void PtdParticle::UpdateHide(float dt) {
    const float a = Alpha() - m_alphaInc * dt;
    if (a > 0) {
        SetAlpha(a);
        return;
    }
    SetAlpha(0);
    // Both flags fall before the restart: with m_isPlaying still set, the end of the new delay
    // would call OnHide instead of OnShow.
    m_isHiding = false;
    m_isPlaying = false;
    if (m_controller->IsLoop())
        OnInitTimerShow();
    else
        OnDone();
}

void PtdParticle::OnDone() {
    Owner()->SetActive(false);
    m_isPlaying = false;
    m_controller->OnParticleDone();
}

float PtdParticle::Alpha() const {
    return m_image ? ImageExtensions::Alpha(*m_image) : 0;
}

void PtdParticle::SetAlpha(float a) {
    if (m_image) ImageExtensions::SetAlpha(*m_image, a);
}

Platform::Vec2 PtdParticle::Pos() const {
    return m_rectTransform->AnchoredPosition();
}

void PtdParticle::SetPos(Platform::Vec2 p) {
    m_rectTransform->SetAnchoredPosition(p);
}

void PtdParticle::RandomScaleAndRotation(int minScale, int maxScale) {
    const float s = static_cast<float>(Rand(minScale, maxScale)) / 100.0f;
    UiRectExtensions::SetScale(*m_rectTransform, {s, s});
    m_rectTransform->SetRotationZ(static_cast<float>(Rand(0, 360)));
}

// Confetti

void PtdConfetti::ResetParticle() {
    if (!m_area) return;
    const Platform::Vec2 size = m_area->Size();
    const float x = WithRandomSign(static_cast<float>(Rand(0, Round(size.x / 2))));
    const float y = static_cast<float>(Round(size.y / 2) + Rand(30, Round(size.y)));
    SetPos({x, y});
    m_speedY = static_cast<float>(Rand(m_speedYRange));
    m_speedR = WithRandomSign(static_cast<float>(Rand(100, 200)));
    m_rectTransform->SetRotationZ(0);
    NewSwayTarget();
}

void PtdConfetti::NewSwayTarget() {
    float distance = static_cast<float>(Rand(300, 600));
    m_speedX = static_cast<float>(Rand(m_speedXRange));
    // Distance and speed change sign together, so a speed drawn as positive leads to the target:
    // from x 100, distance 400 and speed 30 aim at 500, their negatives at -300.
    if (Rand(1, 3) == 1) {
        distance = -distance;
        m_speedX = -m_speedX;
    }
    m_targetX = Pos().x + distance;
}

void PtdConfetti::OnShow() {
    PtdParticle::OnShow();
    SetAlpha(1);
}

void PtdConfetti::UpdateMove(float dt) {
    Platform::Vec2 p = Pos();
    p.y -= m_speedY * dt;
    m_rectTransform->SetRotationZ(UiRectExtensions::Rotation(*m_rectTransform) + m_speedR * dt);
    const float step = m_speedX * dt;
    const bool passes = (m_targetX >= p.x) ? p.x + step >= m_targetX : p.x + step <= m_targetX;
    // At 498 with target 500 and a step of 3, x stops at 500. SetPos comes before NewSwayTarget,
    // which measures the next sway from the stored position.
    if (passes && step != 0) {
        p.x = m_targetX;
        SetPos(p);
        NewSwayTarget();
    } else {
        p.x += step;
        SetPos(p);
    }
    if (p.y < -m_area->Size().y / 2 - 30) OnHide();
}

// Dust

void PtdDust::ResetParticle() {
    if (!m_area) return;
    const Platform::Vec2 size = m_area->Size();
    const int hw = Round(size.x / 2), hh = Round(size.y / 2);
    SetPos({static_cast<float>(Rand(-hw, hw)), static_cast<float>(Rand(-hh, hh))});
    m_speedX = WithRandomSign(static_cast<float>(Rand(m_speedXRange)));
    // Starts downwards and gains m_speedDistance each frame: -50 with 5 reaches 0 after 10 frames,
    // then rises.
    m_speedY = -static_cast<float>(Rand(m_speedYRange));
    m_speedDistance = static_cast<float>(Rand(2, 8));
    RandomScaleAndRotation(20, 100);
    SetAlpha(0);
}

void PtdDust::OnShow() {
    PtdParticle::OnShow();
    StartTimer(Rand(100, 400));
}

void PtdDust::UpdateMove(float dt) {
    SetPos(Pos() + Platform::Vec2(m_speedX * dt, m_speedY * dt));
    // Once a frame, whatever its length.
    m_speedY += m_speedDistance;
}

// Splash

void PtdSplash::ResetParticle() {
    if (!m_area) return;
    SetPos({0, 0});
    m_speedX = WithRandomSign(static_cast<float>(Rand(m_speedXRange)));
    m_speedY = static_cast<float>(Rand(m_speedYRange));
    // Taken off the speed once a frame, not per second: 300 with 15 reaches 0 after 20 frames.
    m_gravity = static_cast<float>(Rand(10, 20));
    RandomScaleAndRotation(90, 100);
    SetAlpha(0);
}

void PtdSplash::OnShow() {
    PtdParticle::OnShow();
    StartTimer(Rand(100, 200));
}

void PtdSplash::UpdateMove(float dt) {
    SetPos(Pos() + Platform::Vec2(m_speedX * dt, m_speedY * dt));
    m_speedY -= m_gravity;
}

// Spread

void PtdSpread::ResetParticle() {
    if (!m_area) return;
    SetPos({0, 0});
    const Platform::Vec2 size = m_area->Size();
    // The x target is measured from the height and the y target from the width.
    const int h = static_cast<int>(size.y / 2), w = static_cast<int>(size.x / 2);
    if (Rand(1, 3) == 1) {
        m_targetX = static_cast<float>(Rand(h + 50, h + 100));
        m_targetY = static_cast<float>(Rand(0, w + 100));
    } else {
        m_targetY = static_cast<float>(Rand(w + 50, w + 100));
        m_targetX = static_cast<float>(Rand(0, h + 100));
    }
    m_targetX = WithRandomSign(m_targetX);
    m_targetY = WithRandomSign(m_targetY);
    RandomScaleAndRotation(20, 100);
    SetAlpha(0);
    // The X range holds hundredths of a second here, not a speed: 150 gives a flight of 1.5
    // seconds.
    m_flightTime = static_cast<float>(Rand(m_speedXRange)) / 100.0f;
    m_flightElapsed = 0;
    m_isFlying = true;
}

void PtdSpread::UpdateMove(float dt) {
    if (!m_isFlying) return;
    m_flightElapsed += dt;
    // A flight time of 0 counts as arrived, which avoids dividing by zero. After 0.6 of 1.5
    // seconds p is 0.4, so a target of (360, -200) gives (144, -80).
    const float p = m_flightTime > 0 ? Platform::Clamp01(m_flightElapsed / m_flightTime) : 1.0f;
    SetPos(Platform::Vec2(m_targetX, m_targetY) * p);
    if (p < 1) return;
    m_isFlying = false;
    OnHide();
}

void PtdSpread::OnDone() {
    m_isFlying = false;
    PtdParticle::OnDone();
}

// Twinkle

void PtdTwinkle::InitParticle(PtdParticleController& controller, Platform::UiRect& area) {
    PtdParticle::InitParticle(controller, area);
    // The base call must come first, as it fills m_speedXRange. A minimum of 11 gives 0.11 alpha
    // per frame.
    m_speed = static_cast<float>(m_speedXRange.min) / 100.0f;
}

void PtdTwinkle::ResetParticle() {
    if (!m_area) return;
    const Platform::Vec2 size = m_area->Size();
    m_posY = WithRandomSign(static_cast<float>(Rand(0, static_cast<int>(size.y) / 2)));
    m_posX = WithRandomSign(static_cast<float>(Rand(0, static_cast<int>(size.x) / 2)));
    SetPos({m_posX, m_posY});
    RandomScaleAndRotation(20, 100);
    SetAlpha(0);
}

void PtdTwinkle::UpdateMove(float) {
    const float a = Alpha() + m_speed;
    SetAlpha(a);
    // From 0 in steps of 0.11, alpha passes 1 on the tenth frame and the sign turns. At 0 it turns
    // back, which leaves m_speed positive for the next round.
    if (a >= 1 || a <= 0) m_speed = -m_speed;
    if (a <= 0) OnHide();
}

} // namespace Talvero
