/*
 * Builds a tap handler and an endless pulse in Start, advances the pulse in Update and opens the
 * Android link on a tap.
 */
#include "pretend/components/UrlButton.h"

#include "platform/FieldVisitor.h"
#include "platform/LinkOpener.h"
#include "platform/ScriptRegistry.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenScale.h"
#include "ui/CGestureHandler.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UrlButton);

UrlButton::UrlButton() = default;
UrlButton::~UrlButton() = default;

void UrlButton::Fields(Platform::FieldVisitor& v) {
    v.Field("LinkAndroid", LinkAndroid);
    v.Field("LinkIOS", LinkIOS);
}

void UrlButton::Start() {
    m_tapHandler = std::make_unique<CGestureHandler>(*Owner());
    m_tapHandler->SetTappable();
    // The lambda holds a plain this, which works because the button owns the handler.
    m_tapHandler->OnTapListeners() += {this, 1, [this](Platform::Vec2) { OnTap(); }};

    m_tweener = std::make_unique<CTweenChainer>(TweenerType::Simultaneous);
    std::vector<std::unique_ptr<ITween>> pulse;
    // Yoyo runs forth and back, one second each way, so a full pulse takes two seconds.
    pulse.push_back(std::make_unique<CTweenScale>(Owner(), Platform::Vec2(PulseScale, PulseScale),
                                                  PulseSeconds, LoopData(-1, Loop::Yoyo), 0.0f,
                                                  Easing::OutQuad));
    m_tweener->PlayOnly(std::move(pulse));
}

void UrlButton::Update(float dt) {
    // The tweener exists only from Start on, so an earlier update does nothing.
    if (m_tweener) m_tweener->Update(dt);
}

void UrlButton::OnTap() {
    Platform::LinkOpener::Open(LinkAndroid);
}

} // namespace Talvero
