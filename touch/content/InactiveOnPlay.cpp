/*
 * Runs Inactivate from Awake or from Start, with one flag tested both ways so that just one of
 * them acts. The sprite mode leaves the object itself active, whereas the other mode deactivates
 * it whole.
 */
#include "touch/content/InactiveOnPlay.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SpriteActivator.h"

ENGINE_DEFINE_TYPE(InactiveOnPlay)

void InactiveOnPlay::Describe(engine::TypeBuilder<InactiveOnPlay>& type)
{
    type.Field("spriteInactive", &InactiveOnPlay::spriteInactive)
        .Field("inactiveOnStart", &InactiveOnPlay::inactiveOnStart);
}

void InactiveOnPlay::Awake()
{
    if (!inactiveOnStart)
        Inactivate();
}

void InactiveOnPlay::Start()
{
    if (inactiveOnStart)
        Inactivate();
}

void InactiveOnPlay::Inactivate()
{
    if (spriteInactive)
        SpriteActivator::SetActiveSprite(&GetGameObject(), false);
    else
        GetGameObject().SetActive(false);
}
