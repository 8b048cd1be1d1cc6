#pragma once

#include "core/audio/AudioManager.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The page strip demo headless on a 1024 x 768 screen with sound, swiped with the mouse.
struct ScrollDemoRun
{
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    engine::Application app;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::SceneLoader loader{app};

    ScrollDemoRun()
    {
        // The scene names these classes only by text: make sure the test binary keeps them.
        (void)ScrollRectCustom::StaticType();
        (void)SoundEffectPlay::StaticType();
        (void)AudioManager::StaticType();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::AudioMixer::Shared().Reset();
        audio = std::make_unique<engine::AudioSystem>(app);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
    }
    ~ScrollDemoRun()
    {
        app.RemoveSystem(*input);
        audio.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }
    ScrollDemoRun(const ScrollDemoRun&) = delete;
    ScrollDemoRun& operator=(const ScrollDemoRun&) = delete;

    // Loads the demo and lets it settle for 30 frames; anything `log` caught above Info fails the test.
    bool Open(const engine::CaptureLog& log)
    {
        if (!loader.LoadScene("ScrollDemo"))
            return false;
        app.RunFrames(30);
        for (const auto& r : log.records)
            if (r.level != engine::LogLevel::Info)
                ADD_FAILURE() << r.message;
        return true;
    }

    engine::GameObject& Object(const std::string& path) const { return *app.ActiveScene().Find(path); }

    void MouseSwipe(glm::vec2 from, float dx, int steps)
    {
        engine::Input::InjectMouseMove(from);
        app.Frame();
        engine::Input::InjectMouseButton(0, true);
        app.Frame();
        for (int i = 1; i <= steps; ++i)
        {
            engine::Input::InjectMouseMove(from + glm::vec2(dx * static_cast<float>(i) / steps, 0));
            app.Frame();
        }
        engine::Input::InjectMouseButton(0, false);
        app.Frame();
    }
};
