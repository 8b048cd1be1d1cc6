/*
 * Hands its object to the engine's keep-across-loads call once, when the component is created.
 */
#include "core/objects/DontDestroy.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DontDestroy)

void DontDestroy::Describe(engine::TypeBuilder<DontDestroy>&) {}

void DontDestroy::Awake()
{
    engine::DontDestroyOnLoad(GetGameObject());
}
