#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Hides another object for as long as its own object lives.
class DestroyToMakeEnable : public engine::Behaviour
{
    ENGINE_TYPE(DestroyToMakeEnable, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> tgtObject;

protected:
    void Awake() override;
    void OnDestroy() override;
};
