/*
 * Decides whether a released pair is worn and which face is shown. CheckChange remembers the pair
 * in curIcon, and ChangeState uses the state's number as the index into the face selector.
 */
#include "cards/Megane/MeganeMain.h"

#include "cards/Megane/MeganeIcon.h"
#include "cards/Megane/MeganeMofli.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(MeganeMain)

void MeganeMain::Describe(engine::TypeBuilder<MeganeMain>& type)
{
    type.Field("state", &MeganeMain::state).Field("mofli", &MeganeMain::mofli);
}

bool MeganeMain::CheckChange(MeganeIcon& icon)
{
    // The seat lies at z = 0, so the icon's own z counts too. An icon at (3, 1, 0) with its seat
    // at (2, 1) is 1 away and accepted; exactly 2 is refused.
    const float distance = glm::distance(icon.GetTransform().Position(), glm::vec3(icon.selectedPos, 0.0f));
    if (!(distance < SEAT_DISTANCE))
        return false;
    if (MeganeIcon* worn = curIcon.Get(); worn && worn != &icon)
        worn->Reactivate();
    curIcon = &icon;
    ChangeState(icon.tgtState);
    return true;
}

void MeganeMain::RemoveMegane()
{
    ChangeState(MeganeState::NONE);
}

void MeganeMain::ChangeState(MeganeState next)
{
    state = next;
    if (MeganeMofli* face = mofli.Get(); face && face->faceAOS)
        face->faceAOS->SelectObjectByIndex(static_cast<int>(next));
}
