#pragma once

#include "cards/Button/ButtonBusStopButton.h"
#include "cards/Button/ButtonButtonManager.h"
#include "cards/Button/ButtonCalculatorButton.h"
#include "cards/Button/ButtonInterphoneButton.h"
#include "cards/Button/ButtonLampButton.h"
#include "cards/Button/ButtonMofliButton.h"
#include "cards/Button/ButtonRoulette.h"
#include "cards/Button/ButtonToiletButton.h"
#include "cards/Button/ButtonTrafficLightButton.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventTrigger.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Button card's scene, played until the card is in play, with the board's buttons found by their names.
struct ButtonRun : CardSceneRun
{
    static constexpr float FRAME = 1.0f / 60.0f;
    // The board's buttons in board order.
    static inline const std::vector<std::string> BOARD = {"BusStop",  "Calculator", "Interphone", "Lamp",
                                                          "Roulette", "Mofli",      "Toilet",     "TrafficLight"};

    engine::CaptureLog loadLog; // the scene's own load: every sprite, clip and binding found
    ButtonButtonManager* manager = nullptr;

    ButtonRun()
    {
        EXPECT_TRUE(loader.LoadScene("Button"));
        ExpectNoErrors(loadLog);
        EXPECT_TRUE(RunUntilPlaying());
        engine::Log::SetEnabled(true); // the game manager silences the developer log
        manager = ButtonButtonManager::Instance();
    }
    ~ButtonRun() { engine::Random::Replace(nullptr); }

    static engine::GameObject& Board() { return *engine::FindGameObject("Board"); }
    // A child of the board, shown or not.
    static engine::GameObject& Object(const std::string& name) { return *Board().FindChild(name); }
    static glm::vec3 At(const std::string& name) { return Object(name).GetTransform().Position(); }
    template <typename T>
    static T& Get(const std::string& name)
    {
        return *Object(name).GetComponent<T>();
    }
    // The name of the pose a button shows: its selector's object, or the Mofli's sequence.
    static std::string Pose(const std::string& name)
    {
        if (auto* sequences = Object(name).GetComponent<SequencialObjectController>())
            return sequences->curSeqObj ? sequences->curSeqObj->name : "";
        const auto* selector = Object(name).GetComponent<ActiveObjectSelector>();
        return selector->curObj ? selector->curObj->Name() : "";
    }
    static bool Flashing(const std::string& name) { return Object(name).FindChild("Flash")->ActiveSelf(); }
    static bool CatcherActive() { return Object("FrontCollider").ActiveSelf(); }
    static glm::vec3 CatcherAt() { return Object("FrontCollider").GetTransform().Position(); }
    // Where a finger presses a button: the lamp's zones lie above and below its middle.
    static glm::vec3 PressPoint(const std::string& name)
    {
        if (name == "Lamp")
            return At("Lamp") + glm::vec3(0.0f, -1.0f, 0.0f);
        return At(name);
    }
    void Down(int finger, const std::string& name) { Touch(finger, engine::TouchAction::Down, PressPoint(name)); }
    void Up(int finger, const std::string& name) { Touch(finger, engine::TouchAction::Up, PressPoint(name)); }
    void Press(const std::string& name, int finger = 1)
    {
        Down(finger, name);
        Up(finger, name);
    }
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Frames until `done` holds, at most `seconds`; the game time it first held, or a negative number.
    double RunUntil(const std::function<bool()>& done, float seconds = 12.0f)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
        {
            if (done())
                return engine::Time::time();
            app.Frame();
        }
        return done() ? engine::Time::time() : -1.0;
    }
    // Draws of engine::Random::Range(0, count) that give `index`, one per entry.
    static void ScriptDraws(const std::vector<int>& indices, int count)
    {
        std::vector<double> draws;
        for (const int index : indices)
            draws.push_back((index + 0.5) / count);
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws));
    }
};
