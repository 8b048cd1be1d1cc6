#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class MiteMiteMain;

// One object of a puzzle: a press decides right or wrong. Once the game has been cleared every object spins.
class MiteMiteObject : public VyxBehaviour
{
    ENGINE_TYPE(MiteMiteObject, VyxBehaviour)
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float MAX_SCALE = 0.8f;

    static inline bool isRotation = false; // every object spins

    bool isCorrect = false;
    engine::Ref<MiteMiteMain> main;
    float rotSpeed = 0.0f; // degrees a frame
    bool rotWay = false;   // true turns by positive angles
    float z = 0.0f;        // the spin so far, degrees

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData&) override {}

protected:
    void Start() override;
    void Update() override;
};
