/*
 * Pushes hand-made SDL events into SDL's real queue, lets Sdl::PumpEvents drain them and compares
 * what Input or the pump's result then says. Input is read after a Runtime step that follows the
 * pump, so the order is push, pump, step; screenshot, resize and quit come straight from the
 * PumpResult. The key mapping test needs neither queue nor runtime.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlInput.h"

using namespace Platform;

namespace {

// SDL's event queue with the dummy video driver: no display needed.
class SdlEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hint has to come before the video subsystem starts, because SDL picks its driver
        // while initialising.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting up can queue events of SDL's own, and the pump would read those along with the
        // pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    static void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Motion(int x, int y, Uint32 state) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        SDL_PushEvent(&e);
    }
    static void Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    Runtime rt;
};

TEST_F(SdlEvents, TheLeftMouseButtonIsTheFingerWithYUp) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 50);
    Sdl::PumpEvents(720);
    rt.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Pixel centres with y flipped against the 720 given to the pump: x is 100 + 0.5 and y is 720
    // - 50 - 0.5 = 669.5.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100.5f, 669.5f));

    Motion(120, 40, SDL_BUTTON_LMASK);
    Motion(500, 500, 0); // hovering moves nothing (a left press is held here, but SDL says no button)
    Button(SDL_MOUSEBUTTONDOWN, 130, 40, SDL_BUTTON_RIGHT);
    Sdl::PumpEvents(720);
    rt.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Still the first motion's place, 720 - 40 - 0.5 = 679.5: neither the hover to (500, 500) nor
    // the right press at x 130 moved the touch.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(120.5f, 679.5f));

    Button(SDL_MOUSEBUTTONUP, 120, 40);
    Sdl::PumpEvents(720);
    rt.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEvents, KeysF12AndResizes) {
    Key(SDL_KEYDOWN, SDLK_s);
    Key(SDL_KEYDOWN, SDLK_F12);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800;
    e.window.data2 = 600;
    SDL_PushEvent(&e);
    Sdl::PumpResult r = Sdl::PumpEvents(720);
    EXPECT_TRUE(r.screenshot);
    EXPECT_TRUE(r.resized);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
    EXPECT_FALSE(r.quit);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    // F12 asks for a screenshot and still arrives as an ordinary key.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_TRUE(Sdl::PumpEvents(720).quit);
}

TEST(SdlKeys, NamesMapToKeyCodes) {
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_z), KeyCode::Z);
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_0), KeyCode::Alpha0);
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_F12), KeyCode::F12);
    // Keypad Enter is folded into Return, while Caps Lock, which has no mapping, gives None.
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(Sdl::KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

} // namespace
