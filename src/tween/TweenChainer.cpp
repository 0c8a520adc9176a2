/*
 * Forwards script calls to a chainer that exists only from Start on; before that they do nothing.
 * Update then advances it by the frame time.
 */
#include "tween/TweenChainer.h"

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(TweenChainer);

void TweenChainer::Start() {
    m_tweener = std::make_unique<CTweenChainer>(m_tweenerType);
    // Registration has to come before Replay, which looks up the start-up tweens by name.
    m_tweener->Add(Owner(), true);
    Replay();
}

void TweenChainer::Update(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void TweenChainer::Play(std::string_view tweenId) {
    if (m_tweener) m_tweener->PlayExistingTween({tweenId});
}

void TweenChainer::Stop() {
    if (m_tweener) m_tweener->Stop();
}

void TweenChainer::FastForward() {
    if (m_tweener) m_tweener->FastForward();
}

void TweenChainer::Replay() {
    if (!m_tweener) return;
    m_tweener->FastForward();
    m_tweener->PlayExistingTween(m_playOnAwake);
}

} // namespace Talvero
