#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/IComponentController.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/ear_support.h"
#include "support/stage_support.h"

namespace InteractionTest {

// One event offered to an object that carries an Ear.
struct Heard {
    std::string object;
    std::string eventId;
    Talvero::EventScope scope;
    // Filled for collision events: "<dropped owner>:<area>><hit owner>:<area>".
    std::string collision;
};

// Journals every event offered to its object (whatever the scope), and reacts to nothing.
class Ear : public Talvero::PtdComponentActive {
  public:
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    bool HearsEveryEvent() const override { return true; }
    std::vector<Heard> m_heard;
    // "<scope> <event id>" of every offer.
    std::vector<std::string> Offers() const;
};

// The ids of every broadcast while alive, in order.
class Broadcasts {
  public:
    Broadcasts();
    ~Broadcasts();
    Broadcasts(const Broadcasts&) = delete;
    Broadcasts& operator=(const Broadcasts&) = delete;
    const std::vector<std::string>& Ids() const { return m_ids; }
    int Count(const std::string& id) const;
    void Clear() { m_ids.clear(); }

  private:
    std::vector<std::string> m_ids;
    int m_hook;
};

// Stands in for a controller that takes a dropped object over for a while (a fall, an
// animation): on each drop of an object named m_victim it marks the object busy for m_frames
// frames, then clears the mark and, with m_reportProcessed, reports the object processed.
class HoldController : public Talvero::IComponentController {
  public:
    HoldController(Talvero::IGameController& gc, std::string victim, int frames, bool reportProcessed)
        : m_gc(&gc), m_victim(std::move(victim)), m_frames(frames), m_reportProcessed(reportProcessed) {}
    void BeginInteraction(Talvero::PtdObject&) override {}
    void ProcessInteraction(Talvero::PtdObject& obj) override;
    void RetainComponent(Talvero::IComponent&) override {}
    void OnProcessedComponent(Talvero::IComponent&) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

  private:
    Talvero::IGameController* m_gc;
    std::string m_victim;
    int m_frames;
    bool m_reportProcessed;
    Talvero::PtdObject* m_held = nullptr;
    int m_left = 0;
};

// The game controller with the real component controllers, plus a HoldController when asked.
class HoldGameController : public Talvero::PtdGameController {
  public:
    std::string m_holdVictim;
    int m_holdFrames = 0;
    bool m_holdReports = false;

  protected:
    void InitObjectControllers() override;
};

// A pretend scene built in code on a 1280 x 720 screen: a canvas (scaled by canvasScale), a
// scene starter, the game controller and the main root at the canvas centre. Positions given to
// Obj are anchored positions under their parent (the main root unless told), in UI units.
struct PlayScene : TestSupport::CodeStage<HoldGameController> {
    float scale = 1;

    explicit PlayScene(float canvasScale = 1);

    // A pretend object with a raycast image of the given size.
    Talvero::PtdObject& Obj(const std::string& name, Platform::Vec2 pos, Platform::Vec2 size,
                            Platform::SceneObject* parent = nullptr) {
        return ImageObj(name, pos, size, parent);
    }
    // A plain scene object with a rectangle (no image): an area.
    Platform::SceneObject* Area(const std::string& name, Platform::Vec2 pos, Platform::Vec2 size,
                                Platform::SceneObject* parent);
    template <class T> T& Add(Talvero::PtdObject& obj) { return obj.Owner()->AddComponent<T>(); }
    Ear& EarOn(Talvero::PtdObject& obj) { return Add<Ear>(obj); }

    // Where a rectangle's centre is on the screen.
    static Platform::Vec2 ScreenOf(const Platform::SceneObject& o);
    static Platform::Vec2 ScreenOf(const Talvero::PtdObject& o) { return ScreenOf(*o.Owner()); }
    static Platform::Vec2 PosOf(const Talvero::PtdObject& o);

    // A finger put down at from, moved until a swipe has started, then on by offset (screen
    // pixels, in moves of at most 40 pixels, one frame each), and lifted unless told otherwise.
    // Whatever the finger dragged moves by exactly offset / scale.
    void Swipe(Platform::Vec2 from, Platform::Vec2 offset, bool release = true);
    // A finger put down at from and moved by offset in all (screen pixels, first just past the
    // input layer's threshold, then in moves of at most 40 pixels), lifted unless told otherwise.
    // A dragged object keeps under the finger, so it moves by exactly offset / scale. The way
    // must be longer than the two thresholds together (62 pixels) for a swipe to start.
    void Drag(Platform::Vec2 from, Platform::Vec2 offset, bool release = true);
    // The finger, still down, moves on by offset in the same way.
    void MoveFinger(Platform::Vec2 offset);
    void Release();
    void Tap(Platform::Vec2 at);

  private:
    void PutDown(Platform::Vec2 at);
    // One move of the finger, one frame.
    void StepFinger(Platform::Vec2 to);

    Platform::Vec2 m_finger;
};

Talvero::BaseReceiverEv Receiver(Talvero::EventScope scope, std::string eventId);

} // namespace InteractionTest
