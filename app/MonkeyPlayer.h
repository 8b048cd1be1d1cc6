#pragma once

#include "engine/runtime/Random.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Visits every scene of the build list in turn (or only the one named) and feeds it seeded random taps, drags,
// two- and three-finger presses and tilts for a number of frames, the way an impatient child would. The run it
// drives must end with no crash and no error logged.
class MonkeyPlayer
{
public:
    MonkeyPlayer(int framesPerScene, std::uint32_t seed, std::string onlyScene = {});

    void BeforeFrame(); // between frames: the next scene when one is done, then this frame's input
    bool Finished() const { return _finished; }
    int ScenesVisited() const { return _sceneIndex; }

private:
    struct Finger
    {
        std::int64_t id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f}; // pixels a frame
        int framesLeft = 0;
    };

    void NextScene();
    void ReleaseAll();
    void MaybePress();
    void MoveFingers();
    void MaybeTilt();
    glm::vec2 RandomPoint();

    static constexpr int MAX_FINGERS = 3;
    static constexpr float PRESS_CHANCE = 0.08f; // a frame
    static constexpr float TILT_CHANCE = 0.02f;

    int _framesPerScene;
    engine::RandomGenerator _random;
    std::string _onlyScene; // empty: every scene
    int _sceneIndex = 0;
    int _frameInScene = -1; // -1: the current scene has not been entered
    bool _finished = false;
    std::int64_t _nextFinger = 1000;
    std::vector<Finger> _fingers;
};
