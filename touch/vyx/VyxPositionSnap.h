#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec2.hpp>

// A spring that pulls a released 2D body back to a world target and sets it down exactly once it has arrived.
class VyxPositionSnap : public VyxCommon
{
    ENGINE_TYPE(VyxPositionSnap, VyxCommon)
public:
    static constexpr float ARRIVAL_DISTANCE = 0.01f;
    static constexpr float ARRIVAL_SPEED = 0.01f;

    engine::Ref<engine::Rigidbody2D> body;
    glm::vec2 defPos{0.0f}; // the target when positionOnCreate is off
    glm::vec2 tgtPos{0.0f}; // world space
    float snapForce = 100.0f;
    float snapAreaRad = 2.0f; // the spring acts only within this radius
    bool isSnapping = false;
    bool hasSnapped = false; // arrived; the spring rests until the next press
    bool positionOnCreate = false;
    bool alwaysActive = false; // arrival never rests the spring

    void SetTgtPosition();

    void OnTouchBegan(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
