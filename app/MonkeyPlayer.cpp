/*
 * Produces random input for one scene after another through the engine's injection calls.
 * BeforeFrame runs once ahead of each frame: it changes scene when the current one has had its
 * frames, then moves the fingers already down, may press a new one and may tilt. All draws come
 * from one generator, so an added or removed draw changes the input that follows for the same
 * seed.
 */
#include "app/MonkeyPlayer.h"

#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

// A count below 1 is raised to 1, so a scene gets at least one frame of input.
MonkeyPlayer::MonkeyPlayer(int framesPerScene, std::uint32_t seed, std::string onlyScene)
    : _framesPerScene(std::max(1, framesPerScene)), _random(seed), _onlyScene(std::move(onlyScene))
{
}

void MonkeyPlayer::BeforeFrame()
{
    if (_finished)
        return;
    // With 3 frames a scene, the calls leave the counter at 1, 2 and 3, and the fourth call moves
    // on.
    if (_frameInScene < 0 || _frameInScene >= _framesPerScene)
    {
        NextScene();
        if (_finished)
            return;
    }
    ++_frameInScene;
    // Moving before pressing gives a new finger a frame with only its Down; its first Move or Up
    // comes a frame later.
    MoveFingers();
    MaybePress();
    MaybeTilt();
}

void MonkeyPlayer::NextScene()
{
    // Fingers and tilt are given back first, so the next scene does not start with a touch held
    // from the last one.
    ReleaseAll();
    engine::Input::InjectAcceleration(std::nullopt);
    engine::SceneLoader* scenes = engine::SceneLoader::CurrentOrNull();
    const bool first = _frameInScene < 0;
    if (!first)
        ++_sceneIndex;
    else if (scenes && !_onlyScene.empty())
        _sceneIndex = scenes->BuildList().IndexOf(_onlyScene);
    // With a single named scene, the second call ends the run.
    const bool done = !_onlyScene.empty() && !first;
    // A negative index can only come from looking up the named scene, hence the message below.
    // Stepping past the last scene is the normal end.
    if (!scenes || done || _sceneIndex < 0 || _sceneIndex >= scenes->BuildList().Count())
    {
        if (first && scenes && _sceneIndex < 0)
            engine::Log::RuntimeError("monkey: no scene " + _onlyScene + " in the build list");
        _finished = true;
        return;
    }
    const std::string name = scenes->BuildList().At(_sceneIndex)->name;
    std::fprintf(stderr, "monkey: %s\n", name.c_str()); // shows which scene a crash or an error came from
    // A failed load is logged but not fatal: the scene's frames are still played, then the next
    // one is tried.
    if (!scenes->LoadScene(_sceneIndex))
        engine::Log::RuntimeError("monkey: cannot load " + name);
    _frameInScene = 0;
}

void MonkeyPlayer::ReleaseAll()
{
    for (const Finger& f : _fingers)
        engine::Input::InjectTouch(f.id, engine::TouchAction::Up, f.position);
    _fingers.clear();
}

glm::vec2 MonkeyPlayer::RandomPoint()
{
    return {_random.Range(0.0f, static_cast<float>(engine::Screen::Width() - 1)),
            _random.Range(0.0f, static_cast<float>(engine::Screen::Height() - 1))};
}

void MonkeyPlayer::MaybePress()
{
    // With three fingers down no random number is drawn. Otherwise about one frame in twelve
    // starts a press.
    if (static_cast<int>(_fingers.size()) >= MAX_FINGERS || _random.Value() >= PRESS_CHANCE)
        return;
    Finger f;
    f.id = _nextFinger++;
    f.position = RandomPoint();
    // Half are taps held for a few frames, half drags and flicks of up to 60 pixels a frame.
    if (_random.Value() < 0.5f)
        f.framesLeft = _random.Range(1, 6);
    else
    {
        f.framesLeft = _random.Range(5, 60);
        f.velocity = {_random.Range(-60.0f, 60.0f), _random.Range(-60.0f, 60.0f)};
    }
    engine::Input::InjectTouch(f.id, engine::TouchAction::Down, f.position);
    _fingers.push_back(f);
}

void MonkeyPlayer::MoveFingers()
{
    const glm::vec2 max(static_cast<float>(engine::Screen::Width() - 1),
                        static_cast<float>(engine::Screen::Height() - 1));
    for (Finger& f : _fingers)
    {
        // A drag that reaches the edge stays there until its frames run out.
        f.position = glm::clamp(f.position + f.velocity, glm::vec2(0.0f), max);
        if (--f.framesLeft <= 0)
            engine::Input::InjectTouch(f.id, engine::TouchAction::Up, f.position);
        else if (f.velocity != glm::vec2(0.0f))
            engine::Input::InjectTouch(f.id, engine::TouchAction::Move, f.position);
    }
    // Lifted fingers are erased after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(_fingers, [](const Finger& f) { return f.framesLeft <= 0; });
}

void MonkeyPlayer::MaybeTilt()
{
    // About one frame in fifty sets a new tilt. Nothing here takes it back before another tilt or
    // the next scene.
    if (_random.Value() >= TILT_CHANCE)
        return;
    // A shake or a tilt: up to two g on each axis.
    engine::Input::InjectAcceleration(
        glm::vec3(_random.Range(-2.0f, 2.0f), _random.Range(-2.0f, 2.0f), _random.Range(-2.0f, 0.0f)));
}
