/*
 * Changes just the alpha of the red overlay and keeps its colour; without an overlay the call does
 * nothing.
 */
#include "cards/Bomb/BombBody.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BombBody)

void BombBody::Describe(engine::TypeBuilder<BombBody>& type)
{
    type.Field("redBody", &BombBody::redBody);
}

void BombBody::SetRedAlpha(float alpha)
{
    if (engine::SpriteRenderer* red = redBody.Get())
        red->color.a = alpha;
}
