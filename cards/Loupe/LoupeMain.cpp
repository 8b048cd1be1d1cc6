/*
 * Makes a second camera follow the glass and changes pictures on touch. Update places the camera
 * in every frame, whether or not the glass is held. Picking the glass up shows the held pose and
 * draws a creature; letting go restores only the pose, so the creature stays selected until the
 * next draw.
 */
#include "cards/Loupe/LoupeMain.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(LoupeMain)

void LoupeMain::Describe(engine::TypeBuilder<LoupeMain>& type)
{
    type.Field("bugmofli", &LoupeMain::bugmofli).Field("adultcam", &LoupeMain::adultcam);
}

glm::vec3 LoupeMain::CameraPosition(glm::vec3 glass)
{
    // A glass at (3, 2) puts the camera at (41, 4, -10): the offset is added after doubling, and
    // the glass's own z is not used.
    return {COPY_SCALE * glass.x + COPY_OFFSET_X, COPY_SCALE * glass.y, CAMERA_Z};
}

ActiveObjectSelector* LoupeMain::Poses()
{
    if (!_poses)
        _poses = GetComponent<ActiveObjectSelector>();
    return _poses.Get();
}

void LoupeMain::Update()
{
    if (engine::GameObject* camera = adultcam.Get())
        camera->GetTransform().SetPosition(CameraPosition(GetTransform().Position()));
}

void LoupeMain::OnTouchBegan(engine::PointerEventData&)
{
    if (ActiveObjectSelector* poses = Poses())
        poses->SelectObjectByIndex(POSE_HELD);
    engine::GameObject* creatures = bugmofli.Get();
    ActiveObjectSelector* selector = creatures ? creatures->GetComponent<ActiveObjectSelector>() : nullptr;
    // Drawn over every creature, the one shown included: the same one may come twice in a row.
    if (selector && !selector->objArray.empty())
        selector->SelectObjectByIndex(engine::Random::Range(0, static_cast<int>(selector->objArray.size())));
}

void LoupeMain::OnTouchEnd(engine::PointerEventData&)
{
    if (ActiveObjectSelector* poses = Poses())
        poses->SelectObjectByIndex(POSE_REST);
}
