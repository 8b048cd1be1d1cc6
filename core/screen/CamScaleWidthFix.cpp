/*
 * Sets the orthographic size in inverse proportion to the aspect ratio, once at creation: 7.68 at
 * 4:3 and 5.76 at 16:9.
 */
#include "core/screen/CamScaleWidthFix.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"

ENGINE_DEFINE_TYPE(CamScaleWidthFix)

void CamScaleWidthFix::Describe(engine::TypeBuilder<CamScaleWidthFix>&) {}

void CamScaleWidthFix::Awake()
{
    if (engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>())
        camera->orthographicSize = 1.3333334f / CamAdjuster::ScreenAspectRatio() * 7.68f;
}
