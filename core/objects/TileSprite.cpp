/*
 * Passes the object's scale to its renderer's material as two floats, once in Awake, so a scale
 * changed later does not reach the material.
 */
#include "core/objects/TileSprite.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(TileSprite)

void TileSprite::Describe(engine::TypeBuilder<TileSprite>&) {}

void TileSprite::Awake()
{
    engine::Renderer* renderer = GetGameObject().GetComponent<engine::Renderer>();
    if (!renderer)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": TileSprite needs a renderer on its object");
        return;
    }
    // The local scale leaves out any scaling by parents, so only this object's own x and y count.
    const glm::vec3 scale = GetTransform().LocalScale();
    engine::Material& material = renderer->GetMaterial();
    material.SetFloat("_ScaleX", scale.x);
    material.SetFloat("_ScaleY", scale.y);
}
