/*
 * Builds a fixed set of particles from one template and runs them as a single effect.
 * InitComponent makes them, a matching start event sends them all into their first delay, and
 * UpdateComponent steps them each time it is called. Other events end the looping or change the
 * sprites. The effect is over once each particle has reported through OnParticleDone, and only
 * then can a new start event take hold.
 */
#include "pretend/components/PtdParticleController.h"

#include <string>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdParticle.h"
#include "util/MathExtensions.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdParticleController);

PtdParticleController::PtdParticleController() = default;

PtdParticleController::~PtdParticleController() = default;

void PtdParticleController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_type", m_type);
    v.Field("m_sprites", m_sprites);
    v.Field("m_template", m_template);
    v.Field("m_onStartParticleEv", m_onStartParticleEv);
    v.Field("m_onStopParticleEv", m_onStopParticleEv);
    v.Field("m_limitSpriteSelectionEvs", m_limitSpriteSelectionEvs);
    v.Field("m_area", m_area);
    v.Field("m_isLoop", m_isLoop);
    v.Field("m_total", m_total);
    v.Field("m_nativeSizeRatio", m_nativeSizeRatio);
    v.Field("m_showDelay", m_showDelay);
    v.Field("m_speedXRange", m_speedXRange);
    v.Field("m_speedYRange", m_speedYRange);
}

void PtdParticleController::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rand = MathExtensions::GetRandom();
    if (!m_area) m_area = &Rect();
    const std::string who = "ptd particle controller on " + Name();
    // Done before the check for an empty list, so a list of nulls counts as empty. Sprite limits
    // index the list that remains.
    std::erase(m_sprites, nullptr);
    if (m_sprites.empty()) Platform::Log::Error(who + " has no sprites, its particles show nothing");
    if (!m_template || !m_template->GetComponent<Platform::Image>()) {
        Platform::Log::Error(who + " has no template with an image, it makes no particles");
        return;
    }
    if (m_total < 1) return;
    // Added before the copying below, so that each copy brings the script along. A template that
    // already has a particle script keeps it, whatever m_type says.
    if (!m_template->GetComponent<PtdParticle>()) KindOf(m_type).addScript(*m_template);
    m_particles.reserve(static_cast<size_t>(m_total));
    for (int i = 0; i < m_total; ++i) {
        // The template itself is the first particle, so a total of 5 makes four copies.
        Platform::SceneObject* obj = i == 0 ? m_template : Platform::Instantiate(*m_template, SceneObj());
        PtdParticle* particle = obj ? obj->GetComponent<PtdParticle>() : nullptr;
        if (!particle) break;
        obj->SetName("particle" + std::to_string(i));
        obj->SetParent(SceneObj(), false);
        m_image = particle->GetComponent<Platform::Image>();
        m_image->SetRaycastTarget(false);
        SetImage(0, static_cast<int>(m_sprites.size()));
        particle->InitParticle(*this, *m_area);
        m_particles.push_back(particle);
    }
}

void PtdParticleController::SetImage(int min, int max) {
    if (!m_image || m_sprites.empty()) return;
    // The upper bound is excluded, and draws outside the list fall on its nearest end: with 4
    // sprites, limits 2 to 9 pick the last one for each draw from 3 up.
    const int idx = MathExtensions::Clamp(m_rand.Next(min, max), 0, static_cast<int>(m_sprites.size()) - 1);
    m_image->SetSprite(m_sprites[static_cast<size_t>(idx)]);
    // Back to the sprite's own size first, so that the ratio doesn't build up over repeated
    // changes.
    m_image->SetNativeSize();
    if (m_nativeSizeRatio > 0)
        UiRectExtensions::SetSize(m_image->Rect(), m_image->Rect().Size() * m_nativeSizeRatio);
}

bool PtdParticleController::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // Goes first, so that IsActive is read after the base class has handled the event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_onStartParticleEv.Matches(ev, scope)) {
        if (m_isAnimated) return true;
        m_isAnimated = true;
        for (PtdParticle* p : m_particles)
            p->OnInitTimerShow();
        return true;
    }
    if (m_onStopParticleEv.Matches(ev, scope)) {
        // Nothing is cut short: each particle finishes its current round, and one still waiting
        // out its delay shows once more.
        m_isLoop = false;
        return true;
    }
    for (const LimitSpriteSelectionEv& limit : m_limitSpriteSelectionEvs) {
        if (!limit.Matches(ev, scope)) continue;
        for (PtdParticle* p : m_particles) {
            m_image = p->GetImage();
            // m_limitEnd is inclusive: limits 1 to 3 draw from 1 up to, but not including, 4.
            SetImage(limit.m_limitStart, limit.m_limitEnd + 1);
        }
        return true;
    }
    return false;
}

void PtdParticleController::UpdateComponent(float dt) {
    if (!IsActive() || !m_isAnimated) return;
    for (PtdParticle* p : m_particles)
        p->UpdateParticle(dt);
}

void PtdParticleController::OnParticleDone() {
    // Compared with the particles really made, which can be fewer than m_total when a copy fails.
    if (++m_totalDone < static_cast<int>(m_particles.size())) return;
    m_isAnimated = false;
    m_totalDone = 0;
    Platform::Log::Info(DoneText);
}

} // namespace Talvero
