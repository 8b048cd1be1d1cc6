/*
 * Loads an emitter template, clones it at the requested place and overwrites the clone's settings.
 * Make is MakeFrom with the default path. Both failures are logged and give null, so callers must
 * check the result.
 */
#include "touch/emit/TwinkleFX.h"

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "touch/emit/TwinkleEmitter.h"

#include <string>

TwinkleEmitter* TwinkleFX::Make(glm::vec3 pos, glm::vec2 rect, float duration, int fps)
{
    return MakeFrom(TEMPLATE_PATH, pos, rect, duration, fps);
}

TwinkleEmitter* TwinkleFX::MakeFrom(std::string_view templatePath, glm::vec3 pos, glm::vec2 rect, float duration,
                                    int fps)
{
    std::string error;
    const auto original = engine::LoadAsset<engine::GameObject>(templatePath, error);
    if (!original)
    {
        engine::Log::RuntimeError("TwinkleFX: cannot load " + std::string(templatePath) + ": " + error);
        return nullptr;
    }
    // Checked on the template before cloning, so a failure leaves no stray copy in the scene and
    // the lookup on the clone needs no check.
    if (!original->GetComponent<TwinkleEmitter>())
    {
        engine::Log::RuntimeError("TwinkleFX: " + std::string(templatePath) + " holds no TwinkleEmitter");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*original);
    copy.GetTransform().SetPosition(pos);
    auto* emitter = copy.GetComponent<TwinkleEmitter>();
    emitter->emitFps = fps;
    emitter->emitDuration = duration;
    emitter->emitRect = rect;
    // The emitter's Start reads oneFps, so it has to be set before that runs.
    emitter->oneFps = 10;
    return emitter;
}
