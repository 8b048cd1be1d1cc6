#pragma once

#include "cards/Battery/BatteryRotation.h"
#include "cards/Battery/BatteryType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

class BatteryPiece;

// A battery hole of a toy (or the lid's place): its trigger tells the battery over it whether it is the right one,
// and once the battery it waits for lies on its centre it takes it in.
class BatteryHole : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(BatteryHole, engine::Behaviour)
public:
    static constexpr float FIT_DISTANCE = 0.1f;

    BatteryRotation correctRot = BatteryRotation::Rot0;
    BatteryType correctBatteryType = BatteryType::BOT;
    bool Fitting = false;
    engine::Ref<engine::GameObject> Targetpiece;
    BatteryRotation br = BatteryRotation::Null; // the direction of the battery when it came into the trigger

    void Initialize();
    void RotationHole();
    // The fit test of one frame; true when the hole has just taken its battery.
    bool FitTest();

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Update() override;

private:
    float DistanceTo(const engine::GameObject& object) const;
};
