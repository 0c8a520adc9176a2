#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Script.h"
#include "pretend/PtdComponentActive.h"
#include "support/app_support.h"
#include "support/ear_support.h"
#include "support/files_support.h"
#include "tween/ITween.h"

namespace CheckoutTest {

// Fixed frame time: the belt moves 31.25 units a frame.
inline constexpr float kDt = 1.0f / 16.0f;

// A tween that runs until it is stopped (the belt animation).
class EndlessTween : public Platform::Script, public Talvero::ITween {
  public:
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_id", m_id); }
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override {}
    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    void FastForward() override { m_playing = false; }
    bool UpdateTween(float) override { return m_playing; }

    std::string m_id;
    bool m_playing = false;
};

using TestSupport::Ear;
using TestSupport::Heard;
using TestSupport::HeardCount;

// A fresh, empty folder under the system's temporary folder; removed by the destructor.
struct TempFolder : TestSupport::TempFolder {
    TempFolder() : TestSupport::TempFolder("checkout") {}
};

using TestSupport::ReadText;

// The app on the checkout fixtures with its saves in dataDir: the boot scene starts the engine
// with the persisters; scenes are entered with Enter.
struct App : TestSupport::FixtureApp {
    explicit App(const std::string& dataDir) : FixtureApp("checkout", kDt, dataDir) {}
};

} // namespace CheckoutTest
