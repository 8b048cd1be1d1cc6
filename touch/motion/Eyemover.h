#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/easer/EaserMove.h"

#include <glm/vec2.hpp>

// A pupil that looks toward the first finger on the screen and drifts back to rest once the last one lifts.
// Its tween (best an EaserMoveLocal) moves it in its parent's space.
class Eyemover : public engine::Behaviour
{
    ENGINE_TYPE(Eyemover, engine::Behaviour)
public:
    enum class EyeTouchState
    {
        Begin = 0,
        Stay = 1,
        Exit = 2,
        Nothing = 3
    };

    glm::vec2 eyeRadius{0.0f};
    glm::vec2 defPos{0.0f};      // world rest position
    glm::vec2 defLocalPos{0.0f}; // rest position in the parent's space
    engine::Ref<EaserMove> em;
    EyeTouchState state = EyeTouchState::Nothing;

    static constexpr float LOOK_DURATION = 0.1f;
    static constexpr float RETURN_DURATION = 0.3f;

protected:
    void Start() override;
    void Update() override;

private:
    bool LookPoint(glm::vec2& point); // false without a main camera
    void Glide(glm::vec2 target, float duration, EaserEase ease);

    bool _warnedCamera = false;
};

ENGINE_ENUM_NAMES(Eyemover::EyeTouchState, {Eyemover::EyeTouchState::Begin, "Begin"},
                  {Eyemover::EyeTouchState::Stay, "Stay"}, {Eyemover::EyeTouchState::Exit, "Exit"},
                  {Eyemover::EyeTouchState::Nothing, "Nothing"})
