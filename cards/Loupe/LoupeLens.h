#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

// The glass's lens: shows on its own mesh what the named camera draws into its target.
class LoupeLens : public engine::Behaviour
{
    ENGINE_TYPE(LoupeLens, engine::Behaviour)
public:
    engine::Ref<engine::Camera> lensCamera;

protected:
    void Start() override;
};
