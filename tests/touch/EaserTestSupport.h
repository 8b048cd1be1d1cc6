#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Application.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Frames of a sixteenth of a second: sums of steps reach 1 exactly, so tests can count frames.
inline constexpr float TEST_FRAME = 0.0625f;

inline engine::ApplicationSettings TweenSettings(float frame = TEST_FRAME)
{
    engine::ApplicationSettings settings;
    settings.frameTime = frame;
    return settings;
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs a call from its per-frame step once, as a card starts a tween in the middle of a frame.
class CallInUpdate : public engine::Behaviour
{
    ENGINE_TYPE(CallInUpdate, engine::Behaviour)
public:
    std::function<void()> call;

    void Update() override
    {
        if (auto once = std::exchange(call, nullptr))
            once();
    }
};
