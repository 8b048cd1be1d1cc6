/*
 * Takes the format from CamAdjuster's test, so the chosen object and the camera framing agree on
 * what counts as 4:3.
 */
#include "core/screen/ActiveObjectByAspect.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ActiveObjectByAspect)

void ActiveObjectByAspect::Describe(engine::TypeBuilder<ActiveObjectByAspect>& type)
{
    type.Field("obj4x3", &ActiveObjectByAspect::obj4x3).Field("obj16x9", &ActiveObjectByAspect::obj16x9);
}

ActiveObjectByAspect::AspectType ActiveObjectByAspect::ScreenAspectType()
{
    return CamAdjuster::ScreenAspectType() == CamAdjuster::AspectType::Ratio4x3 ? AspectType::Ratio4x3
                                                                                : AspectType::Ratio16x9;
}

void ActiveObjectByAspect::Start()
{
    // Both objects are set explicitly, whatever state the scene gave them, and either may be
    // missing. If both references name one object, the second call decides.
    const bool wide = ScreenAspectType() == AspectType::Ratio16x9;
    if (engine::GameObject* narrow = obj4x3.Get())
        narrow->SetActive(!wide);
    if (engine::GameObject* broad = obj16x9.Get())
        broad->SetActive(wide);
}
