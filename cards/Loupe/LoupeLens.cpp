#include "cards/Loupe/LoupeLens.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(LoupeLens)

void LoupeLens::Describe(engine::TypeBuilder<LoupeLens>& type)
{
    type.Field("lensCamera", &LoupeLens::lensCamera);
}

// Scene data cannot yet let a camera and a material name one render texture, so the lens takes the camera's own.
void LoupeLens::Start()
{
    const engine::Camera* camera = lensCamera.Get();
    if (!camera || !camera->targetTexture)
    {
        engine::Log::Error(GetGameObject().Name() + ": LoupeLens needs a camera with a target texture");
        return;
    }
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer)
    {
        engine::Log::Error(GetGameObject().Name() + ": LoupeLens needs a MeshRenderer");
        return;
    }
    renderer->GetMaterial().SetMainTexture(camera->targetTexture->ColorTexture());
}
