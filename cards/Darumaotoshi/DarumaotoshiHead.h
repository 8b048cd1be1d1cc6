#pragma once

#include "cards/Darumaotoshi/IDarumaotoshiOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

namespace engine
{
class Rigidbody2D;
}

class ActiveObjectSelector;
class DarumaotoshiMain;

// The head on top of the stack: coming to rest upright on the ground wins the stage, tipping over or falling off
// loses it; a tap on it after either builds the next stack at once.
class DarumaotoshiHead : public VyxBehaviour, public IDarumaotoshiOnChangeState
{
    ENGINE_TYPE(DarumaotoshiHead, VyxBehaviour)
public:
    static constexpr int FACE_PLAIN = 0;
    static constexpr int FACE_HAPPY = 1;
    static constexpr int FACE_DIZZY = 2;
    static constexpr float REST_SPEED = 0.5f;    // below it the head has settled
    static constexpr float DOWN_HEIGHT = -1.0f;  // a centre below it lies on the ground
    static constexpr float UPRIGHT_TILT = 3.0f;  // degrees
    static constexpr float FALLEN_TILT = 90.0f;  // degrees
    static constexpr float LOST_HEIGHT = -10.0f; // fell off the ground

    engine::Ref<ActiveObjectSelector> activeObjectSelector; // the faces
    engine::Ref<engine::Rigidbody2D> rBody2D;
    engine::Ref<DarumaotoshiMain> main;

    // What a head of that speed, height and tilt (degrees, any turn) means while the stack stands: SUCCESS, FAIL
    // or, for neither, NORMAL.
    static DarumaotoshiState Judge(float speed, float y, float tiltDegrees);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(DarumaotoshiState cur, DarumaotoshiState prev) override;

protected:
    void Update() override;

private:
    DarumaotoshiMain* Main();
    ActiveObjectSelector* Faces();
    engine::Rigidbody2D* Body();
};
