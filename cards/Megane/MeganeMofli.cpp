/*
 * Finds the face selector and the card on its own object, and shows a face by index.
 */
#include "cards/Megane/MeganeMofli.h"

#include "cards/Megane/MeganeMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MeganeMofli)

void MeganeMofli::Describe(engine::TypeBuilder<MeganeMofli>& type)
{
    type.Operation("ChangeFace", &MeganeMofli::ChangeFace);
}

void MeganeMofli::Awake()
{
    // MeganeMain::ChangeState reads this reference directly and shows no face while it is empty.
    faceAOS = GetComponent<ActiveObjectSelector>();
    main = GetComponent<MeganeMain>();
}

void MeganeMofli::ChangeFace(int state)
{
    if (faceAOS)
        faceAOS->SelectObjectByIndex(state);
}
