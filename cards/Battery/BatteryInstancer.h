#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

#include <memory>

class BatteryHole;
class BatteryMain;

// One slot of the tray: makes a fresh battery of its size whenever the card asks, except while a lid is fitted.
class BatteryInstancer : public engine::Behaviour
{
    ENGINE_TYPE(BatteryInstancer, engine::Behaviour)
public:
    enum class BatteryType
    {
        BOT = 0,
        SMA = 1,
        MID = 2,
        BIG = 3,
    };
    enum class TransformMode
    {
        None = 0,
        Local = 1,
        World = 2,
    };

    bool instantiateOnAwake = false;
    std::shared_ptr<engine::GameObject> srcObject;
    engine::Ref<engine::Transform> parent;
    TransformMode positionMode = TransformMode::None;
    glm::vec3 position{0.0f};
    TransformMode rotationMode = TransformMode::None;
    glm::vec3 eulerRotation{0.0f};
    BatteryType batteryType = BatteryType::BOT;
    engine::Ref<BatteryHole> batteryHole;
    bool setScale = false;
    glm::vec3 scale{1.0f};

    // The battery made, or none (in COVER, or without a template).
    engine::GameObject* Instantiate();
    // Where a new battery of this slot is placed, in world space.
    glm::vec3 SlotPosition() const;

protected:
    void Awake() override;

private:
    engine::Ref<BatteryMain> _main;
};

ENGINE_ENUM_NAMES(BatteryInstancer::BatteryType, {BatteryInstancer::BatteryType::BOT, "BOT"},
                  {BatteryInstancer::BatteryType::SMA, "SMA"}, {BatteryInstancer::BatteryType::MID, "MID"},
                  {BatteryInstancer::BatteryType::BIG, "BIG"})
ENGINE_ENUM_NAMES(BatteryInstancer::TransformMode, {BatteryInstancer::TransformMode::None, "None"},
                  {BatteryInstancer::TransformMode::Local, "Local"}, {BatteryInstancer::TransformMode::World, "World"})
