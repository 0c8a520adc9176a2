#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/IComponentController.h"
#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/ear_support.h"
#include "support/files_support.h"
#include "support/stage_support.h"
#include "tween/ITween.h"

namespace PretendTest {

// Every recorded call lands here.
std::vector<std::string>& Calls();

using TestSupport::ScopeName;

// A behaviour that journals its lifecycle as "<label>.<step>" (Setup when it is gathered,
// InitObject at InitComponent, OnLoad at OnLoaded) and its reactions as "<label> got <ev>#<i>",
// i the receiver that matched. With m_logOffers it is offered every event and journals each
// offer with its scope; with m_logAsks it journals the offers its receivers brought it.
class Probe : public Talvero::PtdComponentActive, public Talvero::IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void SetOwner(Talvero::PtdObject* owner) override;
    void InitComponent(Talvero::ISceneStarter& starter, Talvero::IGameController& controller) override;
    void OnAwakeGame() override;
    void OnStartGame() override;
    void OnLoaded() override;
    void Reinit() override;
    void UpdateComponent(float dt) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    // Journaling offers, it is offered every event (read when the scene's first event is sent).
    bool HearsEveryEvent() const override { return m_logOffers; }

    void Send(const Talvero::BaseSenderEv& ev) { BroadcastEvent(ev); }

    std::string m_label;
    std::vector<Talvero::BaseReceiverEv> m_receivers;
    // Run from inside the reaction, then m_reply is sent, before it returns.
    std::function<void()> m_react;
    Talvero::BaseSenderEv m_reply;
    bool m_logOffers = false;
    bool m_logAsks = false;
    bool m_logLifecycle = true;
    float m_updated = 0;

  private:
    void Note(const std::string& what);
};

// A component that is not an active one.
class PlainProbe : public Talvero::PtdComponentBase {
  public:
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_label", m_label); }
    void OnAwakeGame() override { Calls().push_back(m_label + ".OnAwakeGame"); }
    void OnLoaded() override { Calls().push_back(m_label + ".OnLoaded"); }
    std::string m_label;
};

// Places the loaded children of its object under m_area.
class AreaProvider : public Talvero::PtdComponentActive,
                     public Talvero::IDataProvider<Talvero::ParentAreaData> {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    std::optional<Talvero::ParentAreaData> ProvideData(const Talvero::SaveObjectData& data) override;
    Platform::UiRect* m_area = nullptr;
};

// A tween that runs for m_duration seconds.
class FakeTween : public Platform::Script, public Talvero::ITween {
  public:
    const std::string& TweenId() const override { return m_tweenId; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override { ++m_setups; }
    void Play() override {
        m_playing = true;
        m_elapsed = 0;
    }
    void Stop() override { m_playing = false; }
    void FastForward() override { m_playing = false; }
    bool UpdateTween(float dt) override {
        if (!m_playing) return false;
        m_elapsed += dt;
        m_playing = m_elapsed < m_duration;
        return m_playing;
    }
    std::string m_tweenId = "tw_show";
    float m_duration = 0.1f;
    float m_elapsed = 0;
    bool m_playing = false;
    int m_setups = 0;
};

// A component controller that journals "<label>.<call>" (retained components are only counted).
class RecController : public Talvero::IComponentController {
  public:
    explicit RecController(std::string label) : m_label(std::move(label)) {}
    void BeginInteraction(Talvero::PtdObject& obj) override;
    void ProcessInteraction(Talvero::PtdObject& obj) override;
    void RetainComponent(Talvero::IComponent&) override { ++m_retained; }
    void OnProcessedComponent(Talvero::IComponent& comp) override;
    void UpdateController(float) override { ++m_updates; }
    void OnStartGame() override { Calls().push_back(m_label + ".OnStartGame"); }
    void OnExitGame() override { Calls().push_back(m_label + ".OnExitGame"); }

    std::string m_label;
    int m_retained = 0;
    int m_updates = 0;
};

// A game controller with m_controllerCount journaling component controllers after its own.
class ProbeGameController : public Talvero::PtdGameController {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    int m_controllerCount = 0;
    RecController* Controller(size_t i) const { return m_recs.at(i); }
    std::vector<RecController*> m_recs;

  protected:
    void InitObjectControllers() override;
};

// A pretend scene built in code: a canvas with a scene starter, the game controller and the
// main screen below which the pretend objects go. Start() runs the scene's first frame.
struct CodeScene : TestSupport::CodeStage<ProbeGameController> {
    explicit CodeScene(int controllers = 0);
    // A pretend object with a probe labelled like the object (unless probeLabel says otherwise).
    Talvero::PtdObject& Obj(const std::string& name, Platform::SceneObject* parent = nullptr,
                            bool saveable = false);
    Probe& ProbeOf(const std::string& path);
    Platform::SceneObject* Find(const std::string& pathFromMain);
};

// A receiver for tests: scope, event pattern and comparison, sender pattern and comparison.
Talvero::BaseReceiverEv Receiver(Talvero::EventScope scope, std::string eventId,
                                 Talvero::ComparisonType evType = Talvero::ComparisonType::Match,
                                 std::string senderId = "",
                                 Talvero::ComparisonType senderType = Talvero::ComparisonType::Contain);

Talvero::ActivatorEv Activator(Talvero::EventScope scope, std::string eventId, bool flag);

using TestSupport::ReadText;
using TestSupport::TempFolder;

// The fixture assets of the pretend tests.
std::string FixtureAssets();

} // namespace PretendTest
