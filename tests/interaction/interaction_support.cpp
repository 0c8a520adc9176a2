/*
 * Plays finger gestures on a test scene and records what the game tells its objects. Swipe, Drag
 * and Tap are built from PutDown, StepFinger and Release, and each of these injects one pointer
 * event and runs one frame, so the game sees the events one by one. Ear and Broadcasts keep
 * journals for tests to compare, and HoldController keeps a dropped object busy for a set number
 * of frames.
 */
#include "interaction/interaction_support.h"

#include <algorithm>
#include <cmath>

#include "core/SceneStarter.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/ScriptRegistry.h"
#include "platform/Trace.h"
#include "platform/UiRect.h"
#include "pretend/CollisionSenderEv.h"
#include "pretend/ICollider.h"
#include "pretend/IGameController.h"
#include "pretend/PtdCollisionController.h"

namespace InteractionTest {

using namespace Talvero;
using Platform::Vec2;

PLATFORM_REGISTER_SCRIPT(Ear);
PLATFORM_REGISTER_SCRIPT(HoldGameController);

namespace {
using TestSupport::ScopeName;
// A missing collider and a collider without an owner both give "?", so the journal can still be
// written.
std::string OwnerName(const ICollider* c) {
    return c && c->Owner() ? c->Owner()->ObjectId() : "?";
}
} // namespace

bool Ear::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    Heard h{Owner() ? Owner()->ObjectId() : "?", ev.m_eventId, scope, ""};
    // The event comes in as its base type; for one that is no collision the cast gives null and
    // the collision text stays empty.
    if (auto* c = dynamic_cast<const CollisionSenderEv*>(&ev)) {
        const OnCollideData& d = c->m_data;
        h.collision = OwnerName(d.m_collider) + ":" + d.m_colliderData.m_id + ">" +
                      OwnerName(d.m_otherCollider) + ":" + d.m_otherColliderData.m_id;
    }
    m_heard.push_back(h);
    return false;
}

std::vector<std::string> Ear::Offers() const {
    std::vector<std::string> out;
    for (const Heard& h : m_heard)
        out.push_back(std::string(ScopeName(h.scope)) + " " + h.eventId);
    return out;
}

Broadcasts::Broadcasts() {
    // The hook holds this, so the object must stay at its address while hooked. The id is copied
    // because a view does not own its text.
    m_hook = Platform::Trace::AddEventHook([this](std::string_view id) { m_ids.emplace_back(id); });
}

// Without this a later event would write into a destroyed list.
Broadcasts::~Broadcasts() {
    Platform::Trace::RemoveEventHook(m_hook);
}

int Broadcasts::Count(const std::string& id) const {
    return static_cast<int>(std::count(m_ids.begin(), m_ids.end(), id));
}

void HoldController::ProcessInteraction(PtdObject& obj) {
    if (obj.ObjectId() != m_victim) return;
    obj.SetIsInAction(true);
    m_held = &obj;
    // Another drop of the victim starts the count afresh.
    m_left = m_frames;
}

void HoldController::UpdateController(float) {
    // The count goes down only while something is held. With m_frames at 3, the third update after
    // the drop lets go.
    if (!m_held || --m_left > 0) return;
    PtdObject* obj = m_held;
    // Cleared before the report, so that a hold begun during the report would not be wiped out.
    m_held = nullptr;
    obj->SetIsInAction(false);
    // The report needs a component to name, and front() on an empty list is undefined.
    if (m_reportProcessed && !obj->ComponentSystem().Components().empty())
        m_gc->OnComponentProcessed(this, *obj->ComponentSystem().Components().front());
}

void HoldGameController::InitObjectControllers() {
    PtdGameController::InitObjectControllers();
    if (!m_holdVictim.empty())
        AddController(std::make_unique<HoldController>(*this, m_holdVictim, m_holdFrames, m_holdReports));
}

PlayScene::PlayScene(float canvasScale)
    : CodeStage("play", Platform::RuntimeOptions{"assets", {1280, 720}}, true, canvasScale),
      scale(canvasScale) {
    // Keeps the main root as large as the screen: at scale 2 it is 640 x 360 units.
    main->Rect().SetSizeDelta(Vec2(1280, 720) / canvasScale);
    controller->m_layerGroup = &main->Rect();
}

Platform::SceneObject* PlayScene::Area(const std::string& name, Vec2 pos, Vec2 size,
                                       Platform::SceneObject* parent) {
    Platform::SceneObject* o = Platform::SceneObject::Create(name, parent);
    o->Rect().SetSizeDelta(size);
    o->Rect().SetAnchoredPosition(pos);
    return o;
}

Vec2 PlayScene::ScreenOf(const Platform::SceneObject& o) {
    return o.Rect().WorldPosition();
}

Vec2 PlayScene::PosOf(const PtdObject& o) {
    return o.RootTransform()->AnchoredPosition();
}

namespace {
Vec2 Direction(Vec2 offset) {
    const float length = offset.Length();
    // A zero offset has no direction; pointing right avoids a division by zero.
    return length > 0 ? offset / length : Vec2(1, 0);
}
// Whole pixels, so that positions add up exactly.
Vec2 Whole(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}
} // namespace

void PlayScene::PutDown(Vec2 at) {
    m_finger = at;
    Platform::Input::InjectPointerDown(at);
    Frame();
}

void PlayScene::StepFinger(Vec2 to) {
    Platform::Input::InjectPointerMove(to);
    Frame();
    m_finger = to;
}

void PlayScene::Swipe(Vec2 from, Vec2 offset, bool release) {
    const Vec2 dir = Direction(offset);
    PutDown(from);
    // Past the input layer's drag threshold, then past the swipe threshold: nothing moves yet.
    StepFinger(from + dir * 20.0f);
    StepFinger(Whole(from + dir * 80.0f));
    MoveFinger(offset);
    if (release) Release();
}

void PlayScene::Drag(Vec2 from, Vec2 offset, bool release) {
    PutDown(from);
    // Just past the input layer's threshold, then the rest of the way from the press.
    const Vec2 lead = Whole(Direction(offset) * 12.0f);
    StepFinger(from + lead);
    MoveFinger(offset - lead);
    if (release) Release();
}

void PlayScene::MoveFinger(Vec2 offset) {
    const Vec2 base = m_finger;
    // At least one step, so a zero offset still runs a frame. An offset of (100, 0) takes three
    // steps, to 33, 67 and 100, each reckoned from base so that rounding does not add up.
    const int steps = std::max(1, static_cast<int>(std::ceil(offset.Length() / 40.0f)));
    for (int i = 1; i <= steps; ++i)
        StepFinger(base + Whole(Vec2(offset.x * i / steps, offset.y * i / steps)));
}

void PlayScene::Release() {
    // Lifts where the last step ended; the frame after it lets the drop be handled before the test
    // looks.
    Platform::Input::InjectPointerUp(m_finger);
    Frame();
}

void PlayScene::Tap(Vec2 at) {
    PutDown(at);
    Release();
}

BaseReceiverEv Receiver(EventScope scope, std::string eventId) {
    BaseReceiverEv r;
    r.m_type = scope;
    r.m_eventId = std::move(eventId);
    r.m_compareEvType = ComparisonType::Match;
    r.m_senderId = "";
    r.m_compareSenderType = ComparisonType::Contain;
    return r;
}

} // namespace InteractionTest
