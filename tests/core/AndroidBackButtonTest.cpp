/*
 * Drives AndroidBackButton with injected "escape" presses and whole application frames, then
 * checks whose listener was called. The handlers share one list and append their name to it, so a
 * test sees both who heard the key and how often. Injected input is seen when a frame runs, so a
 * key change is followed by app.Frame().
 */
#include "core/device/AndroidBackButton.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class BackKey : public ::testing::Test
{
protected:
    void SetUp() override { app.AddSystem(input); }
    void TearDown() override
    {
        app.RemoveSystem(input);
        // Input state is static and outlives the fixture; a key left down would carry over into
        // the next test.
        engine::Input::Reset();
    }
    void PressBack()
    {
        engine::Input::InjectKey("escape", true);
        app.Frame();
        // The release gets a frame of its own, so the next PressBack counts as a new press and not
        // as a held key.
        engine::Input::InjectKey("escape", false);
        app.Frame();
    }
    AndroidBackButton& MakeHandler(const char* name)
    {
        auto& handler = engine::GameObject::Create(name).AddComponent<AndroidBackButton>();
        handler.AddListner([this, name] { heard.push_back(name); });
        return handler;
    }

    engine::Application app;
    engine::InputSystem input{false};
    std::vector<std::string> heard;
};

TEST_F(BackKey, OnlyTheHandlerCreatedLastHearsItAndTheOlderOneTakesOver)
{
    MakeHandler("scene");
    AndroidBackButton& dialog = MakeHandler("dialog");
    app.Frame();
    PressBack();
    EXPECT_EQ(heard, std::vector<std::string>{"dialog"});

    engine::Destroy(dialog.GetGameObject());
    app.Frame();
    PressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog", "scene"}));
}

TEST_F(BackKey, HeldKeyCallsOnceAndOtherKeysNever)
{
    MakeHandler("scene");
    engine::Input::InjectKey("escape", true);
    app.Frame();
    app.Frame();
    app.Frame();
    engine::Input::InjectKey("escape", false);
    engine::Input::InjectKey("space", true);
    // Three frames with the key down give one call, and the space press in this frame must add
    // none.
    app.Frame();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BackKey, HiddenHandlerIsSkipped)
{
    MakeHandler("scene");
    AndroidBackButton& dialog = MakeHandler("dialog");
    dialog.GetGameObject().SetActive(false);
    PressBack();
    EXPECT_EQ(heard, std::vector<std::string>{"scene"});
}

} // namespace
