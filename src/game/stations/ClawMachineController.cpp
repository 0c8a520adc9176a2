/*
 * Plays one claw drop as a chain of animations and timed moves. The drop event picks a toy and a
 * depth, then the opening animation hands over to UpdateComponent, which moves the claw down, up
 * and back to its start. At the bottom and at the start the state goes to Idle while an animation
 * plays, and its completion callback begins the next step. A caught toy moves on its own chainer,
 * m_toyTween, and ends in PresentToy; an empty drop ends with a reset event. m_selectedToy tells
 * the two endings apart, and m_dropping holds back hints in the meantime.
 */
#include "game/stations/ClawMachineController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(ClawMachineController);

namespace {
constexpr std::string_view kSenderId = "claw_machine";
constexpr std::string_view kResetEv = "ev_reset";
constexpr std::string_view kRightPrefix = "ev_right_";
// PlayClaw looks these names up on the claw's chainer, so they have to match the animations set up
// there.
constexpr std::string_view kOpen = "tw_open";
constexpr std::string_view kGrab = "tw_grab";
constexpr std::string_view kNormal = "tw_normal";
constexpr std::string_view kGrabSfx = "wow_prizeclawexpert";
constexpr std::string_view kChuteSfx = "item_machine_fall";
constexpr float kGrabMoveTime = 0.1f;
constexpr float kFallTime = 0.5f;
constexpr float kPresentTime = 0.5f;

// The tween chainer of the pretend object the claw belongs to: the owner of a component on it,
// or the claw itself when it is a pretend object without components.
Talvero::CTweenChainer* ClawTweener(Platform::UiRect* claw) {
    if (!claw) return nullptr;
    if (auto* component = claw->Owner()->GetComponent<Talvero::IComponent>())
        if (Talvero::PtdObject* owner = component->Owner()) return &owner->Tweener();
    if (auto* object = claw->Owner()->GetComponent<Talvero::PtdObject>()) return &object->Tweener();
    return nullptr;
}
} // namespace

void ClawMachineController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_clawToyEv", m_clawToyEv);
    v.Field("m_toys", m_toys);
    v.Field("m_claw", m_claw);
    v.Field("m_clawGrabPlace", m_clawGrabPlace);
    v.Field("m_displayToyPlace", m_displayToyPlace);
    v.Field("m_leftArrow", m_leftArrow);
    v.Field("m_rightArrow", m_rightArrow);
    v.Field("m_dropButton", m_dropButton);
}

void ClawMachineController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                          Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    m_selectedToy = nullptr;
    m_clawState = Idle;
    m_toyTween.Stop();
    m_wonToys.clear();
    m_dropping = false;
    // Looked up before the claw check, since ClawTweener accepts a missing claw and returns null
    // for it.
    m_clawTweener = ClawTweener(m_claw);
    if (!m_claw) {
        Platform::Log::Error("claw machine '" + SceneObj()->Name() + "' has no claw, it cannot drop");
        return;
    }
    // The claw has to stand at its rest position now, because these coordinates are where each
    // drop ends.
    m_originalY = m_claw->AnchoredPosition().y;
    m_originalX = m_claw->AnchoredPosition().x;
    // The loops over m_toys dereference entries without a null check and rely on this removal.
    // Without a claw the list is left as it is, but GetTarget and NextHintStep then return before
    // they reach it.
    m_toys.erase(std::remove(m_toys.begin(), m_toys.end(), nullptr), m_toys.end());
}

bool ClawMachineController::IsWon(const Platform::UiRect* toy) const {
    return std::find(m_wonToys.begin(), m_wonToys.end(), toy) != m_wonToys.end();
}

// Keeps the closest toy so far among those not yet won. With the claw at x 100 and toys at 50, 130
// and 170, the distances are 50, 30 and 70: the last is beyond 60 and index 1 wins. A distance of
// exactly 60 still counts.
int ClawMachineController::GetTarget() const {
    if (!m_claw) return -1;
    const float clawX = m_claw->AnchoredPosition().x;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < m_toys.size(); ++i) {
        if (IsWon(m_toys[i])) continue;
        const float distance = std::fabs(m_toys[i]->AnchoredPosition().x - clawX);
        if (distance > m_minDistance) continue;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Adds both half heights to the toy's centre: a toy at y 300 with height 80 under a claw of height
// 120 gives 300 + 40 + 60 = 400.
float ClawMachineController::GetTargetY(const Platform::UiRect& toyRect) const {
    const float clawHalf = m_claw ? m_claw->Height() / 2 : 0;
    return toyRect.AnchoredPosition().y + toyRect.Height() / 2 + clawHalf;
}

bool ClawMachineController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_clawToyEv.Matches(ev, scope)) return false;
    if (!m_claw) return true;
    m_dropping = true;
    const int index = GetTarget();
    // Clearing the selection matters as much as the floor depth: OnReachedBottom and OnBackAtStart
    // read it to decide whether there is a toy to carry and drop.
    if (index < 0) {
        m_targetY = FloorY;
        m_selectedToy = nullptr;
    } else {
        m_selectedToy = m_toys[static_cast<size_t>(index)];
        m_targetY = GetTargetY(*m_selectedToy);
        // Behind the toy, so the toy is drawn in front of the claw.
        Platform::SceneObject* toy = m_selectedToy->Owner();
        m_claw->Owner()->SetParent(toy->Parent());
        m_claw->Owner()->SetSiblingIndex(toy->SiblingIndex());
    }
    // The claw stays where it is until the opening animation completes, as only the callback sets
    // a moving state.
    PlayClaw(kOpen, [this] { m_clawState = Descending; });
    return true;
}

void ClawMachineController::UpdateComponent(float dt) {
    // The toy's tweens advance only through this call. It comes before the switch because the claw
    // is already Idle while the toy falls and is presented, and the switch returns early then.
    m_toyTween.Update(dt);
    if (!m_claw) return;
    Platform::Vec2 pos = m_claw->AnchoredPosition();
    switch (m_clawState) {
    case Descending:
        pos.y -= m_clawDownUpSpeed * dt;
        if (pos.y < m_targetY) {
            pos.y = m_targetY;
            m_claw->SetAnchoredPosition(pos);
            // Idle has to be set before the call: when the claw lacks the grab animation, PlayClaw
            // runs its callback at once and sets Rising, which a later assignment would wipe out.
            // The Returning case keeps the same order.
            m_clawState = Idle;
            OnReachedBottom();
            return;
        }
        break;
    case Rising:
        pos.y += m_clawDownUpSpeed * dt;
        if (pos.y > m_originalY) {
            pos.y = m_originalY;
            m_clawState = Returning;
        }
        break;
    case Returning:
        pos.x -= ReturnSpeed * dt;
        // A claw dropped at its start x passes this test on its first step, is put back on
        // m_originalX and goes straight on to opening.
        if (pos.x < m_originalX) {
            pos.x = m_originalX;
            m_claw->SetAnchoredPosition(pos);
            m_clawState = Idle;
            OnBackAtStart();
            return;
        }
        break;
    default:
        return;
    }
    m_claw->SetAnchoredPosition(pos);
}

void ClawMachineController::OnReachedBottom() {
    if (m_selectedToy) {
        if (m_clawGrabPlace) {
            m_selectedToy->Owner()->SetParent(m_clawGrabPlace->Owner());
        } else {
            Platform::Log::Error("claw machine '" + SceneObj()->Name() +
                                 "' has no grab place, the toy stays put");
        }
        // The toy is centred on x 0 of its new parent. Its y is read after the parent change, so
        // it is kept in the coordinates the tween works in.
        std::vector<std::unique_ptr<Talvero::ITween>> tweens;
        Talvero::MoveData move({0, m_selectedToy->AnchoredPosition().y}, kGrabMoveTime,
                               Talvero::TweenType::To, Talvero::Easing::Linear, kGrabMoveTime);
        tweens.push_back(std::make_unique<Talvero::CTweenMove>(m_selectedToy->Owner(), std::vector{move}));
        m_toyTween.PlayOnly(std::move(tweens));
    }
    PlayClaw(kGrab, [this] {
        m_clawState = Rising;
        PlaySound(kGrabSfx);
    });
}

void ClawMachineController::OnBackAtStart() {
    PlayClaw(kOpen, [this] {
        PlaySound(kChuteSfx);
        if (Platform::UiRect* toy = m_selectedToy) {
            std::vector<std::unique_ptr<Talvero::ITween>> tweens;
            // The toy falls straight down, ending with its centre half its height above the depth
            // of 720: a toy 80 high ends at 40 - 720 = -680.
            const Platform::Vec2 fallen(toy->AnchoredPosition().x, toy->Height() / 2 - FallDepth);
            tweens.push_back(std::make_unique<Talvero::CTweenMove>(toy->Owner(), fallen, kFallTime,
                                                                   Talvero::Easing::InQuad));
            m_toyTween.PlayOnly(std::move(tweens), [this, toy] { PresentToy(toy); });
        }
        PlayClaw(kNormal, [this] {
            // With a toy, PresentToy ends the drop instead. It leaves m_selectedToy set, so this
            // test gives the same answer whether the fall or this animation finishes first.
            if (m_selectedToy) return;
            m_dropping = false;
            BroadcastEvent(Talvero::BaseSenderEv(std::string(kSenderId), std::string(kResetEv)));
        });
    });
}

// Runs when the fall completes. The toy is listed as won and m_dropping cleared before the
// broadcast, so a listener asking for a hint during it gets one that already leaves this toy out.
// A toy named "duck" is reported as "ev_right_duck".
void ClawMachineController::PresentToy(Platform::UiRect* toy) {
    m_wonToys.push_back(toy);
    m_dropping = false;
    if (m_displayToyPlace)
        toy->Owner()->SetParent(m_displayToyPlace->Owner());
    else
        Platform::Log::Error("claw machine '" + SceneObj()->Name() +
                             "' has no display place, the toy shows where it fell");
    m_resultId.assign(kRightPrefix);
    m_resultId.append(toy->Owner()->Name());
    BroadcastEvent(Talvero::BaseSenderEv(std::string(kSenderId), m_resultId));
    std::vector<std::unique_ptr<Talvero::ITween>> tweens;
    tweens.push_back(std::make_unique<Talvero::CTweenScale>(toy->Owner(),
                                                            Platform::Vec2(DisplayScale, DisplayScale),
                                                            kPresentTime, 0.0f, Talvero::Easing::InQuad));
    tweens.push_back(std::make_unique<Talvero::CTweenMove>(toy->Owner(), Platform::Vec2(0, 0), kPresentTime,
                                                           Talvero::Easing::InQuad));
    m_toyTween.PlayOnly(std::move(tweens));
}

// Callers must have checked m_claw, which the error message dereferences. Running the callback
// here when no animation starts keeps the chain going; otherwise the claw would stay Idle in the
// middle of a drop.
void ClawMachineController::PlayClaw(std::string_view tweenId, Talvero::OnCompleteCallback done) {
    if (m_clawTweener && m_clawTweener->PlayExistingTween({tweenId}, done)) return;
    Platform::Log::Error("claw machine: claw '" + m_claw->Owner()->Name() + "' has no animation " +
                         std::string(tweenId) + ", the drop goes on without it");
    if (done) done();
}

HintStep ClawMachineController::NextHintStep(std::string_view good, const HintStep&) const {
    if (!m_claw || !m_dropButton || m_dropping) return {};
    for (size_t i = 0; i < m_toys.size(); ++i) {
        const Platform::UiRect* toy = m_toys[i];
        if (toy->Owner()->Name() != good || IsWon(toy) || !toy->Owner()->ActiveInHierarchy()) continue;
        const Platform::Vec2 drop = m_dropButton->WorldPosition();
        // The comparison is with the toy GetTarget would really grab, so a toy within reach but
        // farther away than a neighbour still gets the arrow hint.
        if (GetTarget() == static_cast<int>(i)) return HintStep::Tap(drop);
        const Platform::UiRect* arrow =
            toy->AnchoredPosition().x > m_claw->AnchoredPosition().x ? m_rightArrow : m_leftArrow;
        return arrow ? HintStep::HoldThenTap(arrow->WorldPosition(), drop) : HintStep();
    }
    return {};
}

void ClawMachineController::PlaySound(std::string_view name) {
    if (m_sfxManager) m_sfxManager->PlaySound(name);
}

} // namespace Larkmoor
