#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

// A button of the info screen that swings about its z axis like the top menu's sign and now and then gives
// itself a kick, so the screen never stands quite still.
class InfoBtnSwing : public engine::Behaviour
{
    ENGINE_TYPE(InfoBtnSwing, engine::Behaviour)
public:
    static constexpr float SELF_KICK_DRAW = 0.985f; // a frame kicks when a draw in [0, 1] is above this

    engine::Ref<engine::Transform> tgt;
    float rotateSpeed = 0.0f; // degrees per frame

    void AddAnglerForce();

protected:
    void Update() override;
};
