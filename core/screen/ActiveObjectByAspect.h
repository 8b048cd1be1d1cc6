#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Shows the one of two alternative objects that fits the screen's format, once, when the scene opens.
class ActiveObjectByAspect : public engine::Behaviour
{
    ENGINE_TYPE(ActiveObjectByAspect, engine::Behaviour)
public:
    enum class AspectType
    {
        Ratio4x3 = 0,
        Ratio16x9 = 1
    };
    friend ENGINE_ENUM_NAMES(AspectType, {AspectType::Ratio4x3, "Ratio4x3"}, {AspectType::Ratio16x9, "Ratio16x9"})

        engine::Ref<engine::GameObject> obj4x3;
    engine::Ref<engine::GameObject> obj16x9;

    static AspectType ScreenAspectType();

protected:
    void Start() override;
};
