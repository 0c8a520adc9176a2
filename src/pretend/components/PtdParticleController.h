#pragma once
#include <cstdint>
#include <vector>

#include "platform/Random.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Platform {
class Image;
class SceneObject;
class Sprite;
class UiRect;
} // namespace Platform

namespace Talvero {

class PtdParticle;

enum class ParticleType : std::int32_t { Confetti = 0, Dust = 1, Splash = 2, Spread = 3, Twinkle = 4 };

// A range of whole numbers; both 0 keeps a particle kind's own default.
struct ParticleRangeCustomization {
    int min = 0;
    int max = 0;

    bool IsSet() const { return min != 0 || max != 0; }
    void Fields(Platform::FieldVisitor& v) {
        v.Field("min", min);
        v.Field("max", max);
    }
};

// A small particle system of image elements over an area: at start the template becomes the
// first of m_total particles and is copied for the others; a start event sets every particle on
// its cycle of waiting, fading in, moving and fading out, again and again while looping; a stop
// event lets each particle finish its cycle. Randomness comes from one generator shared by the
// controller and its particles.
class PtdParticleController : public PtdComponentActive, public IUpdateableComponent {
  public:
    static constexpr const char* DoneText = "PARTICLE DONE";

    PtdParticleController();
    ~PtdParticleController() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    // Puts sprite Random(min, max) on the image being assigned, at its native size (times the
    // ratio when that is above 0).
    void SetImage(int min, int max);
    const std::vector<PtdParticle*>& GetParticles() const { return m_particles; }
    Platform::Random& Rand() { return m_rand; }
    bool IsLoop() const { return m_isLoop; }
    bool IsAnimated() const { return m_isAnimated; }
    // A particle finished for good; the last one ends the run.
    void OnParticleDone();

    ParticleType m_type = ParticleType::Confetti;
    std::vector<Platform::Sprite*> m_sprites;
    Platform::SceneObject* m_template = nullptr;
    BaseReceiverEv m_onStartParticleEv;
    BaseReceiverEv m_onStopParticleEv;
    std::vector<LimitSpriteSelectionEv> m_limitSpriteSelectionEvs;
    // The controller's own rectangle when unset.
    Platform::UiRect* m_area = nullptr;
    bool m_isLoop = false;
    int m_total = 0;
    float m_nativeSizeRatio = 0;
    ParticleRangeCustomization m_showDelay;
    ParticleRangeCustomization m_speedXRange;
    ParticleRangeCustomization m_speedYRange;

  private:
    int m_totalDone = 0;
    std::vector<PtdParticle*> m_particles;
    Platform::Random m_rand{0};
    bool m_isAnimated = false;
    Platform::Image* m_image = nullptr;
};

} // namespace Talvero
