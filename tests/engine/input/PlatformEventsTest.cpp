#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using engine::Input;

// SDL events pushed into the real queue, as a device would deliver them, read by the polling input system.
class PlatformEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::SetSize(400, 300);
        app = std::make_unique<engine::Application>();
        system = std::make_unique<engine::InputSystem>(true);
        app->AddSystem(*system);
    }
    void TearDown() override
    {
        app->RemoveSystem(*system);
        system.reset();
        app.reset();
        Input::Reset();
        engine::Screen::Reset();
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> system;
};

TEST_F(PlatformEventsTest, TouchesArriveOnceAndTheirMouseCopiesAreDropped)
{
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 99;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f; // SDL measures from the top
    Push(finger);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 75));
    app->Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 225));
    EXPECT_FALSE(Input::RealMouse().held[0]); // the platform's copy of the touch never reaches the mouse
    EXPECT_TRUE(Input::GetMouseButton(0));    // while the polled mouse follows the primary touch

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 0, 40, 300));
    app->Frame();
    EXPECT_TRUE(Input::RealMouse().held[0]);
    EXPECT_EQ(Input::RealMouse().position, glm::vec2(40, 0)); // the window's bottom edge
}

TEST_F(PlatformEventsTest, KeysQuitAndTheAndroidBackKey)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    Push(key);
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    key.key.keysym.sym = SDLK_u;
    key.key.repeat = 1; // auto-repeat is not a new press
    Push(key);
    app->Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKey("u"));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    app->Frame();
    EXPECT_TRUE(app->QuitRequested());
}

} // namespace
