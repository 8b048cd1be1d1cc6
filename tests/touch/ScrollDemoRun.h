/*
 * Starts the application headless, loads the scroll demo scene and offers lookup by path and a
 * scripted mouse drag to the tests built on it. Open has to succeed first, because Object looks in
 * the active scene and needs a path that exists there.
 */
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
#include "tests/support/HeadlessRun.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The page strip demo headless on a 1024 x 768 screen with sound, swiped with the mouse.
struct ScrollDemoRun : HeadlessRun
{
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    engine::SceneLoader loader{app};

    ScrollDemoRun() : HeadlessRun(Options()) {}

    // Static because the constructor passes the result to the base class before any member of this
    // struct exists.
    static HeadlessRunOptions Options()
    {
        HeadlessRunOptions options = HeadlessRunOptions::Bare(WIDTH, HEIGHT);
        options.audio = true;
        return options;
    }

    // Loads the demo and lets it settle for 30 frames; anything `caught` holds above Info fails the test.
    bool Open(const engine::CaptureLog& caught)
    {
        // A scene that fails to load returns false for the caller to assert on, while stray
        // messages add failures and still return true.
        if (!loader.LoadScene("ScrollDemo"))
            return false;
        app.RunFrames(30);
        for (const auto& r : caught.records)
            if (r.level != engine::LogLevel::Info)
                ADD_FAILURE() << r.message;
        return true;
    }

    engine::GameObject& Object(const std::string& path) const { return *app.ActiveScene().Find(path); }

    void MouseSwipe(glm::vec2 from, float dx, int steps)
    {
        // The cursor is placed one frame before the press, which keeps the jump to the start out
        // of the drag.
        engine::Input::InjectMouseMove(from);
        app.Frame();
        engine::Input::InjectMouseButton(0, true);
        app.Frame();
        for (int i = 1; i <= steps; ++i)
        {
            // Measured from the start each time and not summed up: -180 in 6 steps is 30 pixels a
            // frame.
            engine::Input::InjectMouseMove(from + glm::vec2(dx * static_cast<float>(i) / steps, 0));
            app.Frame();
        }
        engine::Input::InjectMouseButton(0, false);
        app.Frame();
    }
};
