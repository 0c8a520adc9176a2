#pragma once
#include <memory>
#include <string>

#include "platform/Script.h"

namespace Talvero {

class CGestureHandler;
class CTweenChainer;

// A button that pulses gently and opens its link on a tap. LinkIOS is kept for an iOS build and
// not used here.
class UrlButton : public Platform::Script {
  public:
    UrlButton();
    ~UrlButton() override;

    void Fields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;

    std::string LinkAndroid;
    std::string LinkIOS;

    // The pulse: up to this scale and back, each way over PulseSeconds.
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 1.0f;

  private:
    void OnTap();

    std::unique_ptr<CGestureHandler> m_tapHandler;
    std::unique_ptr<CTweenChainer> m_tweener;
};

} // namespace Talvero
