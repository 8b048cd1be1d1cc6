/*
 * Decides from the head alone how a stage ends. While the game is in NORMAL, Update measures
 * speed, height and tilt each frame, and Judge turns them into success, failure or no result yet,
 * which goes to DarumaotoshiMain. After a result, a tap on the head asks for START, and
 * OnChangeState puts on the matching face. References left empty in the data are looked up on
 * first use.
 */
#include "cards/Darumaotoshi/DarumaotoshiHead.h"

#include "cards/Darumaotoshi/DarumaotoshiMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <cmath>

ENGINE_DEFINE_TYPE(DarumaotoshiHead)

void DarumaotoshiHead::Describe(engine::TypeBuilder<DarumaotoshiHead>& type)
{
    type.Field("activeObjectSelector", &DarumaotoshiHead::activeObjectSelector)
        .Field("rBody2D", &DarumaotoshiHead::rBody2D)
        .Field("main", &DarumaotoshiHead::main);
}

DarumaotoshiMain* DarumaotoshiHead::Main()
{
    if (!main)
        main = engine::FindObjectOfType<DarumaotoshiMain>();
    return main.Get();
}

ActiveObjectSelector* DarumaotoshiHead::Faces()
{
    if (!activeObjectSelector)
        activeObjectSelector = GetComponent<ActiveObjectSelector>();
    return activeObjectSelector.Get();
}

engine::Rigidbody2D* DarumaotoshiHead::Body()
{
    if (!rBody2D)
        rBody2D = GetComponent<engine::Rigidbody2D>();
    return rBody2D.Get();
}

DarumaotoshiState DarumaotoshiHead::Judge(float speed, float y, float tiltDegrees)
{
    // Folds the angle into -180 up to but not including 180 so that its size is the tilt from
    // upright: 350 becomes -10, a tilt of 10, and -190 becomes 170.
    float z = std::fmod(tiltDegrees, 360.0f);
    if (z < 0.0f)
        z += 360.0f;
    if (z >= 180.0f)
        z -= 360.0f;
    const float t = std::fabs(z);
    // Success needs all three at once, so an upright head that is still moving is not judged a
    // success yet.
    if (speed < REST_SPEED && y < DOWN_HEIGHT && t < UPRIGHT_TILT)
        return DarumaotoshiState::SUCCESS;
    // Failure does not wait for rest: below LOST_HEIGHT tilt does not matter, while below
    // DOWN_HEIGHT the head must also lean past FALLEN_TILT.
    if (y < LOST_HEIGHT || (y < DOWN_HEIGHT && t > FALLEN_TILT))
        return DarumaotoshiState::FAIL;
    return DarumaotoshiState::NORMAL;
}

// A head already replaced by a new stack lives out its frame: judging it again would skip a stage.
void DarumaotoshiHead::Update()
{
    if (IsDestroying())
        return;
    DarumaotoshiMain* controller = Main();
    if (!controller || controller->curState != DarumaotoshiState::NORMAL)
        return;
    const engine::Rigidbody2D* body = Body();
    const engine::Transform& transform = GetTransform();
    // Without a rigid body the head counts as being at rest.
    const DarumaotoshiState result =
        Judge(body ? body->Speed() : 0.0f, transform.Position().y, transform.EulerAngles().z);
    if (result != DarumaotoshiState::NORMAL)
        controller->ChangeState(result);
}

void DarumaotoshiHead::OnTouchBegan(engine::PointerEventData&)
{
    if (IsDestroying())
        return;
    DarumaotoshiMain* controller = Main();
    // Taps during play are ignored, so a stage cannot be restarted before it has a result.
    if (controller &&
        (controller->curState == DarumaotoshiState::SUCCESS || controller->curState == DarumaotoshiState::FAIL))
        controller->ChangeState(DarumaotoshiState::START);
}

void DarumaotoshiHead::OnChangeState(DarumaotoshiState cur, DarumaotoshiState)
{
    ActiveObjectSelector* faces = Faces();
    if (!faces)
        return;
    // Other states leave the face as it is.
    if (cur == DarumaotoshiState::FAIL)
        faces->SelectObjectByIndex(FACE_DIZZY);
    else if (cur == DarumaotoshiState::SUCCESS)
        faces->SelectObjectByIndex(FACE_HAPPY);
}
