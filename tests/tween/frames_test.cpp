// A chainer plays most frames of a tween through the tween's frame record instead of its update.
// Here the same tweens play in two worlds, one of them with every record hidden from the chainer
// (so each frame goes through the tween's own update), and both must write the same values, bit
// for bit, frame after frame, whatever callbacks do to the tweens during the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "platform/UiRect.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"
#include "tween/TweenComponents.h"
#include "tween_support.h"

namespace {

using namespace Talvero;
using Platform::SceneObject;
using Platform::Vec2;

// A tween whose frames its player can only play through its update.
template <class Tween> class WithoutRecord : public Tween {
  public:
    // The record is taken away after the base constructor has run, so Frame() gives null and the
    // chainer has to fall back on the update.
    template <class... Args> explicit WithoutRecord(Args&&... args) : Tween(std::forward<Args>(args)...) {
        this->m_frame = nullptr;
    }
};

class MoveComponentWithoutRecord : public TweenMove {
  public:
    // Cleared after each Setup rather than once in a constructor, because the base Setup may put a
    // record in place again.
    void Setup() override {
        TweenMove::Setup();
        m_frame = nullptr;
    }
};

// What the trigger's callback does while the chainer is still walking the chunk. Earlier and later
// are places relative to the trigger: an earlier tween has had its turn in this frame, a later one
// has not.
enum class Action {
    Nothing,
    PauseLater,
    StopEarlier,
    StopLater,
    // The tween stops, but stays in its chunk.
    StopItself,
    FastForwardLater,
    ReplayLater,
    PlayMore
};

constexpr int kTrigger = 2;
// Two more than the first chunk holds; tweens 8 and 9 wait for PlayMore.
constexpr int kTweens = 10;

// The tweens 0..7 play in one chunk; the trigger, tween 2, ends first, and its callback acts.
struct World {
    World(TweenTest::Scene& scene, bool records, TweenerType type, Action action)
        : chainer(type), m_action(action) {
        for (int i = 0; i < kTweens; ++i) {
            // Both worlds live in one scene, so the prefix keeps their objects apart by name.
            SceneObject* go = scene.Make((records ? "Q" : "S") + std::to_string(i));
            // Uneven starting points that differ from object to object, so a value written to the
            // wrong object or rounded differently shows up in the comparison.
            go->Rect().SetAnchoredPosition({1.37f * static_cast<float>(i), -0.91f * static_cast<float>(i)});
            objects.push_back(go);
            tweens.push_back(Make(i, go, records));
        }
        for (int i = 0; i < kTweens; ++i)
            chainer.Add(tweens[static_cast<std::size_t>(i)]);
        // The trigger has a loop and its callback may come again, so the flag lets the action
        // happen once only.
        Move(kTrigger)->SetCompleteCallback([this] {
            if (m_acted) return;
            m_acted = true;
            Act();
        });
        std::vector<ITween*> first(tweens.begin(), tweens.begin() + 8);
        chainer.PlayOnly(first, [this] { ++chunkCalls; });
    }

    ITween* Make(int i, SceneObject* go, bool records) {
        std::string id = "tw_" + std::to_string(i);
        // Spreads the easings over the tweens and their segments: tween 5 gets 35 % 25 = 10 for
        // its first segment and 46 % 25 = 21 for its second.
        auto ease = [i](int k) { return static_cast<Easing>((i * 7 + k * 11) % 25); };
        std::vector<MoveData> path = {MoveData({40.3f, -3.1f}, 0.35f, TweenType::By, ease(0), 0.05f),
                                      MoveData({7.7f, 12.9f}, 0.5f, TweenType::To, ease(1))};
        // Mixes the loops: odd tweens get a count of -1 and even ones 2, and each index divisible
        // by three restarts where the others go back and forth. Tween 3 thus has -1 with Restart,
        // tween 4 has 2 with Yoyo.
        LoopData loop(i % 2 ? -1 : 2, i % 3 ? Loop::Yoyo : Loop::Restart);
        // The tween is kept in owned and a plain pointer is handed out, so the pointers in tweens
        // stay good as long as the world does.
        auto move = [&](TargetType type, std::vector<MoveData> moves) -> ITween* {
            std::unique_ptr<CTweenMove> t =
                records ? std::make_unique<CTweenMove>(id, type, go, std::move(moves), loop)
                        : std::make_unique<WithoutRecord<CTweenMove>>(id, type, go, std::move(moves), loop);
            owned.push_back(std::move(t));
            return owned.back().get();
        };
        switch (i) {
        case kTrigger:
            return move(TargetType::UiRect, {MoveData({3, 4}, 0.1f, TweenType::By, ease(0))});
        case 3:
            // An image's rectangle.
            go->AddComponent<Platform::Image>();
            return move(TargetType::Image, path);
        case 4:
            // No target: only the tween's own values move.
            return move(TargetType::FadeGroup, path);
        case 5: {
            std::vector<ScaleData> scales = {ScaleData({2.1f, 0.3f}, 0.3f, ease(0), 0.02f),
                                             ScaleData({0.7f, 1.9f}, 0.4f, ease(1))};
            owned.push_back(records ? std::make_unique<CTweenScale>(id, TargetType::UiRect, go, scales, loop)
                                    : std::make_unique<WithoutRecord<CTweenScale>>(id, TargetType::UiRect, go,
                                                                                   scales, loop));
            return owned.back().get();
        }
        case 6:
            // A segment of no length first.
            return move(TargetType::UiRect, {MoveData({3.3f, 1.1f}, 0.0f, TweenType::By, ease(0)),
                                             MoveData({1.3f, 2.1f}, 0.45f, TweenType::By, ease(1))});
        case 7: {
            // The component belongs to its scene object and therefore does not go into owned. Its
            // fields are filled here, before the constructor adds it to the chainer.
            TweenMove& c =
                records ? go->AddComponent<TweenMove>() : go->AddComponent<MoveComponentWithoutRecord>();
            c.m_tweenData.m_id = id;
            c.m_type = TargetType::UiRect;
            c.m_moveData = path;
            c.m_loopData = loop;
            return &c;
        }
        default:
            return move(TargetType::UiRect, path);
        }
    }

    // The cast fits the plain move tweens only; it is used for 2, 3, 4 and 6, not for the scale
    // tween 5.
    CTweenBase<TweenMoveData>* Move(int i) {
        return dynamic_cast<CTweenBase<TweenMoveData>*>(tweens[static_cast<std::size_t>(i)]);
    }

    // Runs from the trigger's callback, in the middle of chainer.Update, so each case changes
    // tweens or chunks that are being walked at that moment.
    void Act() {
        switch (m_action) {
        case Action::Nothing:
            break;
        case Action::PauseLater:
            Move(3)->Tween().Pause();
            // Update counts down before it plays, so the tween resumes just ahead of the seventh
            // update after this one and misses the six in between.
            m_resumeIn = 7;
            break;
        case Action::StopEarlier:
            chainer.StopTween("tw_1");
            break;
        case Action::StopLater:
            chainer.StopTween("tw_6");
            break;
        case Action::StopItself:
            // Goes to the tween and not through the chainer, unlike the two cases above.
            Move(6)->Stop();
            break;
        case Action::FastForwardLater:
            Move(4)->FastForward();
            break;
        case Action::ReplayLater:
            // Starts over from where it stands, and from now on plays in two chunks.
            chainer.PlayOnly({tweens[6]});
            break;
        case Action::PlayMore:
            chainer.PlayOnly({tweens[8], tweens[9]}, [this] { ++chunkCalls; });
            break;
        }
    }

    bool Update(float dt) {
        if (m_resumeIn > 0 && --m_resumeIn == 0) Move(3)->Tween().Resume();
        return chainer.Update(dt);
    }

    // Every value the tweens wrote, as bits.
    std::vector<std::uint32_t> State() {
        std::vector<float> values;
        for (SceneObject* go : objects) {
            Vec2 p = go->Rect().AnchoredPosition();
            Platform::Vec3 s = go->Rect().LocalScale();
            values.insert(values.end(), {p.x, p.y, s.x, s.y});
        }
        // Tween 4 has no target and leaves no trace on its object, so its values are read from the
        // tween itself.
        for (float v : Move(4)->Tween().Values())
            values.push_back(v);
        for (ITween* t : tweens)
            values.push_back(t->IsPlaying() ? 1.0f : 0.0f);
        values.push_back(static_cast<float>(chunkCalls));
        // Compared as bits because float comparison is too lenient and too strict at once: 0.0
        // equals -0.0, while a NaN does not even equal itself.
        std::vector<std::uint32_t> bits(values.size());
        std::memcpy(bits.data(), values.data(), values.size() * sizeof(float));
        return bits;
    }

    std::vector<SceneObject*> objects;
    std::vector<std::unique_ptr<ITween>> owned;
    std::vector<ITween*> tweens;
    // Declared after owned and so destroyed before it, while the tweens it was given still exist.
    CTweenChainer chainer;
    int chunkCalls = 0;

  private:
    Action m_action;
    bool m_acted = false;
    int m_resumeIn = 0;
};

TEST(TweenFrames, PlayedThroughTheRecordAsThroughTheTweensOwnUpdate) {
    // Uneven steps, among them one of no length and one long enough to run past whole segments.
    // The six add up to about 0.28 seconds, so 240 frames play some 11 seconds.
    const float dts[] = {1 / 60.0f, 1 / 30.0f, 0.0f, 0.0123f, 0.2f, 1 / 60.0f};
    for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
        for (Action action :
             {Action::Nothing, Action::PauseLater, Action::StopEarlier, Action::StopLater, Action::StopItself,
              Action::FastForwardLater, Action::ReplayLater, Action::PlayMore}) {
            // Declared before the worlds so that it outlives them; their objects hang in it.
            TweenTest::Scene scene;
            World quick(scene, true, type, action);
            World updated(scene, false, type, action);
            // Makes sure that the two worlds really take different paths; with the same path in
            // both, the comparison below would prove nothing.
            ASSERT_NE(quick.tweens[0]->Frame(), nullptr);
            ASSERT_EQ(updated.tweens[0]->Frame(), nullptr);
            // The state before the first frame, kept for the last check: two worlds in which
            // nothing moves would agree as well.
            std::vector<std::uint32_t> moved = quick.State();
            for (int frame = 0; frame < 240; ++frame) {
                float dt = dts[frame % 6];
                // The return values have to agree too, so both worlds also run out of tweens on
                // the same frame.
                ASSERT_EQ(quick.Update(dt), updated.Update(dt)) << frame;
                ASSERT_EQ(quick.State(), updated.State())
                    << "frame " << frame << ", action " << static_cast<int>(action) << ", player "
                    << static_cast<int>(type);
            }
            // The tweens did play.
            EXPECT_NE(quick.State(), moved);
        }
    }
}

} // namespace
