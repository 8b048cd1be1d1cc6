/*
 * Gives each puzzle object a random size and spin at its start, passes a press on it to the main
 * controller, and turns it on each frame while the shared spin flag is set. The controller is
 * looked up once, in Start, and a press does nothing while that reference is empty.
 */
#include "cards/MiteMite/MiteMiteObject.h"

#include "cards/MiteMite/MiteMiteMain.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(MiteMiteObject)

void MiteMiteObject::Describe(engine::TypeBuilder<MiteMiteObject>& type)
{
    type.Field("isCorrect", &MiteMiteObject::isCorrect)
        .Field("rotSpeed", &MiteMiteObject::rotSpeed)
        .Field("rotWay", &MiteMiteObject::rotWay)
        .Field("z", &MiteMiteObject::z);
}

void MiteMiteObject::Start()
{
    main = MiteMiteMain::Instance;
    const glm::vec3 position = GetTransform().Position();
    if (auto* snap = GetComponent<VyxPositionSnap>())
        snap->tgtPos = glm::vec2(position.x, position.y);
    const float s = engine::Random::Range(MIN_SCALE, MAX_SCALE);
    GetTransform().SetLocalScale(glm::vec3(s, s, 0.0f));
    // The upper bound of a whole-number draw is left out, so this is 1 or 2.
    rotSpeed = static_cast<float>(engine::Random::Range(1, 3));
    // Of the 101 possible draws, 0 to 100, 51 are even, so the two ways are almost equally likely.
    rotWay = engine::Random::Range(0, 101) % 2 == 0;
}

void MiteMiteObject::Update()
{
    if (!isRotation)
        return;
    z += rotSpeed;
    // The quaternion's z component, not an angle, is added: the spin speeds up and slows down with the turn.
    const float angle = GetTransform().Rotation().z + z;
    GetTransform().SetRotation(glm::angleAxis(glm::radians(rotWay ? angle : -angle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void MiteMiteObject::OnTouchBegan(engine::PointerEventData&)
{
    if (MiteMiteMain* controller = main.Get())
        controller->Decesion(this);
}
