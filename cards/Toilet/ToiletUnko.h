#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

class ToiletMain;
class VyxScaleSnap;

// One dropping: it joins the card's list when it appears, and once flushed it spirals into the drain, shrinks
// there and is gone.
class ToiletUnko : public VyxBehaviour
{
    ENGINE_TYPE(ToiletUnko, VyxBehaviour)
public:
    engine::Ref<ToiletMain> main;
    engine::Ref<engine::GameObject> leafSprite; // the look a new dropping shows
    engine::Ref<engine::GameObject> unkoSprite;
    glm::vec2 vacuumAngleRange{0.0f};    // min, max; degrees
    glm::vec2 vacuumStrengthRange{0.0f}; // min, max
    bool isFlushing = false;
    bool isGoal = false;
    glm::vec2 flushPos{0.0f};
    float vacuumAngle = 0.0f; // degrees
    float vacuumStrength = 0.0f;
    float curStrength = 0.0f;

    void Flush(glm::vec2 pos);
    void DestroyUnko();

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Ref<VyxScaleSnap> _scaleSnap;
    engine::Ref<engine::Rigidbody2D> _body;
    bool _destroying = false;
};
