#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class OnaraMain;

// A sweet potato drifting down through the room, turning slowly, until it is caught or leaves the picture.
class OnaraImo : public engine::Behaviour
{
    ENGINE_TYPE(OnaraImo, engine::Behaviour)
public:
    static constexpr float FALL_SPEED = 1.0f; // world units a second
    static constexpr float MAX_SPIN = 300.0f; // degrees a second

    engine::Ref<OnaraMain> main;
    float rotateSpeed = 0.0f; // degrees a second

    // Sent by the renderer once no camera sees the potato any more.
    void OnBecameInvisible();

protected:
    void Start() override;
    void Update() override;
};
