/*
 * Checks particle controllers on the "particles" scene: how the particles are set up, how long
 * they show, and when a run ends. Most tests fix the random seed, boot the scene, send a start
 * event and step frames while reading the particles. The end of a run is seen in two ways, by
 * IsAnimated turning false and by the done line in the log. Times are counted in frames of 1/16 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components_support.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdParticle.h"
#include "pretend/components/PtdParticleController.h"

using namespace Talvero;
using namespace ComponentsTest;
using Platform::Vec2;

namespace {

// A fixed seed for every generator made while it lives.
struct Seeded {
    // Has to be made before the Stage, because generators created while the scene boots would
    // otherwise miss the seed.
    explicit Seeded(std::uint64_t seed) { Platform::Random::SetSeedOverride(seed); }
    // Lifts the override, so tests that follow are not seeded by this one.
    ~Seeded() { Platform::Random::SetSeedOverride(std::nullopt); }
};

PtdParticleController& Controller(Stage& s, const std::string& name) {
    return *s.Get<PtdParticleController>(name);
}

// Counts over the whole life of the stage, so a second finished run brings the result to 2, not
// back to 1.
int DoneLines(Stage& s) {
    int n = 0;
    for (const auto& line : s.log.Lines())
        if (line.text == PtdParticleController::DoneText) ++n;
    return n;
}

// Frames until the controller stops animating; at most limit seconds.
int FramesUntilDone(Stage& s, const std::string& name, float limit = 20) {
    // The default limit of 20 s allows 320 frames. Reaching it is not reported, so callers check
    // IsAnimated themselves.
    int frames = 0;
    while (Controller(s, name).IsAnimated() && frames * kDt < limit) {
        s.Frames();
        ++frames;
    }
    return frames;
}

TEST(Particles, TheTemplateAndItsCopiesWaitHiddenUnderTheController) {
    Seeded seed(3);
    Stage s("particles");
    const auto& particles = Controller(s, "Confetti").GetParticles();
    ASSERT_EQ(particles.size(), 5u);
    // The five names, particle0 to particle4, cover the template together with its copies.
    for (int i = 0; i < 5; ++i) {
        Platform::SceneObject* p = s.Find("Confetti/particle" + std::to_string(i));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_FALSE(p->ActiveSelf());
        EXPECT_FALSE(p->GetComponent<Platform::Image>()->RaycastTarget());
        EXPECT_NE(p->GetComponent<PtdConfetti>(), nullptr);
    }
    // Sent before any start event, so the new picture and size must reach particles that are still
    // hidden.
    s.Send("ev_only_green");
    for (PtdParticle* p : particles) {
        EXPECT_EQ(p->GetImage()->GetSprite()->Path(), "pics/green");
        // 300 x 100 at half its native size.
        EXPECT_EQ(p->Rect().Size(), Vec2(150, 50));
    }
}

TEST(Particles, AControllerRangeReplacesTheKindsDefaultOnlyWhereItIsSet) {
    Stage s("particles");
    const PtdParticle& dust = *Controller(s, "Dust").GetParticles().front();
    EXPECT_EQ(dust.SpeedXRange().max, 5);
    EXPECT_EQ(dust.SpeedYRange().min, 20);
    EXPECT_EQ(dust.SpeedYRange().max, 80);
    EXPECT_EQ(dust.ShowDelay().max, 60);
}

TEST(Particles, ASecondStartWhileRunningChangesNothing) {
    Seeded seed(5);
    Stage s("particles");
    s.Send("ev_confetti");
    s.Frames(10);
    std::vector<Vec2> before;
    for (PtdParticle* p : Controller(s, "Confetti").GetParticles())
        before.push_back(p->Rect().AnchoredPosition());
    // No frame is stepped between the two snapshots, so a difference could come only from this
    // second start event.
    s.Send("ev_confetti");
    std::vector<Vec2> after;
    for (PtdParticle* p : Controller(s, "Confetti").GetParticles())
        after.push_back(p->Rect().AnchoredPosition());
    EXPECT_EQ(after, before);
}

TEST(Particles, StopLetsEveryLoopingParticleFinishItsCycleThenTheRunEndsAndCanStartAgain) {
    Seeded seed(11);
    Stage s("particles");
    s.Send("ev_confetti");
    // Three seconds without a done line: a looping run goes on until it is told to stop.
    s.Frames(48);
    EXPECT_EQ(DoneLines(s), 0);
    s.Send("ev_confetti_over");
    FramesUntilDone(s, "Confetti");
    EXPECT_FALSE(Controller(s, "Confetti").IsAnimated());
    EXPECT_EQ(DoneLines(s), 1);
    for (PtdParticle* p : Controller(s, "Confetti").GetParticles())
        EXPECT_FALSE(p->Owner()->ActiveSelf());

    // Now without looping: one cycle each, and done again.
    s.Send("ev_confetti");
    // FramesUntilDone returns at once for a controller at rest, so this makes sure that the second
    // run did begin.
    EXPECT_TRUE(Controller(s, "Confetti").IsAnimated());
    FramesUntilDone(s, "Confetti");
    EXPECT_EQ(DoneLines(s), 2);
}

struct KindCase {
    const char* controller;
    // Also the stem of the stop event: the test appends "_over" to it.
    const char* start;
    // How long a particle is shown, fade-out included, in seconds.
    float shortest;
    // Leaves a little room for whole frames. Dust can last 4 + 0.25 = 4.25 s, and the bound of 4.4
    // s allows two frames more.
    float longest;
};
// Lets GoogleTest print a case by its controller's name instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.controller;
}

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, EveryParticleShowsForItsKindsLifetimeAndTheRunEnds) {
    Seeded seed(17);
    Stage s("particles");
    const std::string name = GetParam().controller;
    s.Send(GetParam().start);
    // The looping one runs one cycle too.
    s.Send(GetParam().start + std::string("_over"));
    // The stop event has already been sent, before the first frame, so what follows is a single
    // cycle for each particle.
    const auto& particles = Controller(s, name).GetParticles();
    std::vector<int> shown(particles.size(), 0);
    int frames = 0;
    // The cap of 400 frames, 25 s, ends the loop if the run does not; the IsAnimated check below
    // then fails.
    while (Controller(s, name).IsAnimated() && frames < 400) {
        s.Frames();
        ++frames;
        // Counts the frames in which each particle is active, so time spent waiting hidden for its
        // turn is left out.
        for (size_t i = 0; i < particles.size(); ++i)
            if (particles[i]->Owner()->ActiveSelf()) ++shown[i];
    }
    EXPECT_FALSE(Controller(s, name).IsAnimated());
    EXPECT_EQ(DoneLines(s), 1);
    for (int n : shown) {
        // For Dust the bounds of 1.0 and 4.4 s mean 16 to 70 frames.
        EXPECT_GE(n * kDt, GetParam().shortest);
        EXPECT_LE(n * kDt, GetParam().longest);
    }
}

// Dust lives 1 to 4 s and splash 1 to 2 s before a 0.25 s fade; confetti falls through the area
// (at most 630 units at 70 a second) and fades for 1 s; a spread flies 1 to 2.5 s and fades in 0.05 s; a
// twinkle brightens and fades by 0.11 a frame.
INSTANTIATE_TEST_SUITE_P(Cases, Kinds,
                         ::testing::Values(KindCase{"Dust", "ev_dust", 1.0f, 4.4f},
                                           KindCase{"Splash", "ev_splash", 1.0f, 2.4f},
                                           KindCase{"Confetti", "ev_confetti", 1.0f, 10.1f},
                                           KindCase{"Spread", "ev_spread", 1.0f, 2.7f},
                                           KindCase{"Twinkle", "ev_twinkle", 1.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.controller); });

TEST(Particles, AConfettiLeaves30UnitsBelowTheAreaAndFadesOutOverOneSecond) {
    Seeded seed(23);
    Stage s("particles");
    s.Send("ev_confetti");
    PtdParticle& p = *Controller(s, "Confetti").GetParticles().front();
    int frames = 0;
    // The area's lower edge is at -150, so the loop stops in the first frame in which the particle
    // is below -180.
    while (p.Rect().AnchoredPosition().y >= -150 - 30 && frames++ < 400)
        s.Frames();
    ASSERT_TRUE(p.Owner()->ActiveSelf());
    const float alpha = p.GetImage()->GetColor().a;
    // One frame of fading takes 1/16 = 0.0625, so above 0.9 at most one frame of the fade has
    // passed.
    EXPECT_GT(alpha, 0.9f);
    // Alpha falls by one per second.
    s.Frames(8);
    // Eight frames are half a second, hence the drop of 0.5; the tolerance is just over one
    // frame's worth of fading.
    EXPECT_NEAR(p.GetImage()->GetColor().a, alpha - 0.5f, 0.07f);
}

TEST(Particles, AFixedSeedPlaysTheSameEveryTime) {
    // Every kind at once, so a kind drawing from anything but the shared generator shows.
    auto run = [] {
        // Seed and stage are local to the lambda, so each run boots afresh from the same seed and
        // the first has ended before the second begins.
        Seeded seed(29);
        Stage s("particles");
        for (const char* start : {"ev_confetti", "ev_dust", "ev_splash", "ev_spread", "ev_twinkle"})
            s.Send(start);
        s.Frames(30);
        std::vector<std::vector<float>> at;
        for (const char* name : {"Confetti", "Dust", "Splash", "Spread", "Twinkle"})
            for (PtdParticle* p : Controller(s, name).GetParticles()) {
                const Platform::UiRect& r = p->Rect();
                // Position, rotation, scale and alpha are compared exactly, which works because
                // both runs take the same steps of the same length.
                at.push_back({r.AnchoredPosition().x, r.AnchoredPosition().y, r.RotationZ(), r.LocalScale().x,
                              p->GetImage()->GetColor().a});
            }
        return at;
    };
    const auto first = run();
    EXPECT_EQ(first.size(), 25u);
    EXPECT_EQ(run(), first);
}

} // namespace
