#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Shows the banner of the store this build is sold through.
class StoreBannerSwitch : public engine::Behaviour
{
    ENGINE_TYPE(StoreBannerSwitch, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> apple;
    engine::Ref<engine::GameObject> android;

protected:
    void Start() override;
};
