#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>

class ActiveObjectSelector;

namespace engine
{
class CircleCollider2D;
class Rigidbody2D;
} // namespace engine

// A soap bubble: blown at the wand, then carried by the wind until it pops or its time is up.
class Bubble : public VyxBehaviour
{
    ENGINE_TYPE(Bubble, VyxBehaviour)
public:
    // Also the index of the bubble's look.
    enum class State
    {
        Normal = 0,
        CrashSmall = 1,
        CrashBig = 2,
    };

    static constexpr int RANDOM_RANGE = 32767; // random integers come from [0, RANDOM_RANGE)

    State CurrentState = State::Normal;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::CircleCollider2D> collider2D;
    float ElapsedTime = 0.0f; // seconds since release
    int Index = 0;            // release number
    std::shared_ptr<engine::AudioClip> crashClip;
    std::shared_ptr<engine::AudioClip> crashBigClip;

    // A burst plays its pop and takes the bubble out of touch and contact.
    void ChangeState(State state);
    void SetVelocity(glm::vec2 vel);
    // A random draw mapped to [-1, 1).
    static float GetRandomFactor();
    // One frame of the wind: a pull towards drifting left and rising, the wavy field, and the breath.
    void ApplyForce(float genPhase, float blowX, float blowY, float volumeRate);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void TakeParts();
};

ENGINE_ENUM_NAMES(Bubble::State, {Bubble::State::Normal, "Normal"}, {Bubble::State::CrashSmall, "CrashSmall"},
                  {Bubble::State::CrashBig, "CrashBig"})
