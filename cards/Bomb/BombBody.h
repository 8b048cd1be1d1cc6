#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

// The bomb's picture with the red overlay that blinks as the fuse burns down.
class BombBody : public engine::Behaviour
{
    ENGINE_TYPE(BombBody, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> redBody;

    void SetRedAlpha(float alpha);
};
