#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Script.h"
#include "tween/CTweenChainer.h"

namespace Talvero {

// Plays the tweens configured on its object and below without code: at the first frame it
// registers them all, inactive ones too, and plays the start-up names; then it advances them.
class TweenChainer : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override {
        v.Field("m_tweenerType", m_tweenerType);
        v.Field("m_playOnAwake", m_playOnAwake);
    }
    void Start() override;
    void Update(float dt) override;

    // Plays the registered idle tweens of that name.
    void Play(std::string_view tweenId);
    void Stop();
    void FastForward();
    // Completes what runs, then plays the start-up names from there.
    void Replay();

    // Null before the first frame.
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnAwake;

  private:
    std::unique_ptr<CTweenChainer> m_tweener;
};

} // namespace Talvero
