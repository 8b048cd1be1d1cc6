/*
 * Drives the Mofli gear's faces, sounds and turning. Setup brings it to rest with the plain face;
 * when a dropped gear meshes with it, GearNormalGear sets its direction and IsMoving and calls
 * SetActiveFace and SetActiveFrontCollider. From then on Update turns it a step each frame without
 * checking the chain, until IsMoving is cleared again, as Setup does.
 */
#include "cards/Gear/GearMofliGear.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(GearMofliGear)

void GearMofliGear::Describe(engine::TypeBuilder<GearMofliGear>& type)
{
    type.Field("_soc", &GearMofliGear::_soc)
        .Field("_activeFace", &GearMofliGear::_activeFace)
        .Field("_nonActiveFace", &GearMofliGear::_nonActiveFace)
        .Field("_frontCollider", &GearMofliGear::_frontCollider)
        .Field("_fanfareSE", &GearMofliGear::_fanfareSE)
        .Field("_startSEs", &GearMofliGear::_startSEs)
        .Operation("Setup", &GearMofliGear::Setup);
}

void GearMofliGear::Setup()
{
    SetSizeType(GearSizeType::Big);
    IsMoving = false;
    SetNonActiveFace();
    // The identity rotation, so a reset brings the teeth and grooves back to the same angles.
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::GameObject* front = _frontCollider.Get())
        front->SetActive(false);
    // Radius and ReachRadius use this scale. Only x is read, so the gear is taken to be scaled
    // evenly.
    SetOriginScale(GetTransform().LocalScale().x);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(_startSEs);
}

void GearMofliGear::SetActiveFace()
{
    if (engine::GameObject* face = _nonActiveFace.Get())
        face->SetActive(false);
    if (engine::GameObject* face = _activeFace.Get())
        face->SetActive(true);
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(SMILE_SEQUENCE);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(_fanfareSE);
}

void GearMofliGear::SetNonActiveFace()
{
    if (engine::GameObject* face = _activeFace.Get())
        face->SetActive(false);
    if (engine::GameObject* face = _nonActiveFace.Get())
        face->SetActive(true);
}

void GearMofliGear::SetActiveFrontCollider()
{
    if (engine::GameObject* front = _frontCollider.Get())
        front->SetActive(true);
}

void GearMofliGear::Update()
{
    if (IsMoving)
        UpdateRot();
}
