/*
 * Switches off the whole object, not just this component, as it wakes, if the scene data has set
 * inactiveAndroid.
 */
#include "core/device/InactivePlatform.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(InactivePlatform)

void InactivePlatform::Describe(engine::TypeBuilder<InactivePlatform>& type)
{
    type.Field("inactiveIOS", &InactivePlatform::inactiveIOS)
        .Field("inactiveAndroid", &InactivePlatform::inactiveAndroid);
}

void InactivePlatform::Awake()
{
    if (inactiveAndroid)
        GetGameObject().SetActive(false);
}
