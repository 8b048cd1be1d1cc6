#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeFwd.h"

#include <array>
#include <memory>
#include <vector>

class ActiveObjectSelector;
class AirplaneBody;
class AirplaneCloud;

namespace engine
{
class Transform;
}

// The sky card: one aircraft at a time flies in to the centre and hovers until it is flicked off to the left, then
// the next kind flies in, the clouds behind it drifting at that kind's speed.
class AirplaneMain : public engine::Behaviour
{
    ENGINE_TYPE(AirplaneMain, engine::Behaviour)
public:
    enum class AirplaneState
    {
        ENTER = 0,
        STAY = 1,
        EXIT = 2,
    };
    // Also the index of each kind's title picture.
    enum class AirplaneType
    {
        JET = 0,
        PROPELLER = 1,
        HELICOPTER = 2,
        PAPER = 3,
        ROCKET = 4,
    };

    static constexpr int PLANE_COUNT = 4;
    // The clouds' speed factor for each plane index.
    static constexpr std::array<float, PLANE_COUNT> CLOUD_FACTORS{3.0f, 1.5f, 0.5f, 0.1f};
    static constexpr float TITLE_SCALE = 1.1f;

    AirplaneType type = AirplaneType::JET;
    int planeIndex = 0;
    AirplaneState state = AirplaneState::ENTER;
    engine::Ref<AirplaneBody> curBody;
    std::vector<std::shared_ptr<engine::GameObject>> bodyList; // templates: jet, propeller, helicopter, paper
    engine::Ref<ActiveObjectSelector> titleAOS;                // by AirplaneType
    engine::Ref<engine::Transform> instPos;
    std::vector<engine::Ref<AirplaneCloud>> cloudList;

    void ChangeState(AirplaneState nextState);
    void MakeNewPlane();
    void NextPlane();
    void SetVelocity(float vel);
    void ChangeTitle(bool isRocket);
    void ArrivedCenter();
    void ExitBody();

protected:
    void Awake() override;
    void Start() override;
};

ENGINE_ENUM_NAMES(AirplaneMain::AirplaneState, {AirplaneMain::AirplaneState::ENTER, "ENTER"},
                  {AirplaneMain::AirplaneState::STAY, "STAY"}, {AirplaneMain::AirplaneState::EXIT, "EXIT"})
ENGINE_ENUM_NAMES(AirplaneMain::AirplaneType, {AirplaneMain::AirplaneType::JET, "JET"},
                  {AirplaneMain::AirplaneType::PROPELLER, "PROPELLER"},
                  {AirplaneMain::AirplaneType::HELICOPTER, "HELICOPTER"}, {AirplaneMain::AirplaneType::PAPER, "PAPER"},
                  {AirplaneMain::AirplaneType::ROCKET, "ROCKET"})
