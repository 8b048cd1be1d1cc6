/*
 * Runs two timers from Start: one spaces out the sparkles, the other ends the emitter by
 * destroying its own object. Start must come before the first sparkle, because it measures how
 * long a sparkle lives from the template's first frame sequence and writes the playback rate back
 * into that sequence. Emit then clones the prepared template and gives the clone that life.
 */
#include "touch/emit/TwinkleEmitter.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(TwinkleEmitter)

void TwinkleEmitter::Describe(engine::TypeBuilder<TwinkleEmitter>& type)
{
    type.Field("twinkleTemplate", &TwinkleEmitter::twinkleTemplate)
        .Field("emitFps", &TwinkleEmitter::emitFps)
        .Field("emitDuration", &TwinkleEmitter::emitDuration)
        .Field("emitRect", &TwinkleEmitter::emitRect)
        .Field("oneFps", &TwinkleEmitter::oneFps)
        .Field("oneDuration", &TwinkleEmitter::oneDuration);
}

void TwinkleEmitter::Start()
{
    emitInterval_t = 0.0f;
    emitDuration_t = 0.0f;
    if (!twinkleTemplate)
    {
        engine::Log::RuntimeWarning("TwinkleEmitter on " + GetGameObject().Path() + " has no sparkle template");
        return;
    }
    auto* player = twinkleTemplate->GetComponent<SequencialObjectController>();
    // Without a sequence to measure, oneDuration keeps its authored value and sparkles are still
    // emitted.
    if (!player || player->seqObjList.empty())
    {
        engine::Log::RuntimeWarning("TwinkleEmitter on " + GetGameObject().Path() + ": the sparkle template " +
                                    twinkleTemplate->Name() + " has no frame sequence; sparkles live " +
                                    std::to_string(oneDuration) + " s");
        return;
    }
    SequencialObject& record = player->seqObjList.front();
    // Frames times seconds per frame: 8 frames of 0.1 s give a life of 0.8 s.
    oneDuration = static_cast<float>(record.objList.size()) * record.SecondsPerFrame();
    record.duration = oneDuration;
    record.fps = static_cast<float>(oneFps);
}

void TwinkleEmitter::Update()
{
    const float delta = engine::Time::deltaTime();
    emitInterval_t += delta;
    emitDuration_t += delta;
    // At most one sparkle comes per frame, and the timer restarts from zero, dropping the
    // overshoot. With emitFps 2 and frames of 0.2 s, a sparkle comes at 0.6 s rather than 0.5 s.
    if (emitInterval_t > 1.0f / static_cast<float>(emitFps))
    {
        emitInterval_t = 0.0f;
        Emit();
    }
    if (emitDuration_t > emitDuration)
        engine::Destroy(GetGameObject());
}

void TwinkleEmitter::Emit()
{
    // Silent, since Start has already warned about the missing template.
    if (!twinkleTemplate)
        return;
    const engine::Transform& own = GetTransform();
    const glm::vec3 centre = own.Position();
    const float x = engine::Random::Range(-emitRect.x, emitRect.x);
    const float y = engine::Random::Range(-emitRect.y, emitRect.y);
    engine::GameObject& sparkle = engine::Instantiate(*twinkleTemplate);
    sparkle.GetTransform().SetPosition({centre.x + x, centre.y + y, 0.0f});
    sparkle.GetTransform().SetRotation(own.Rotation());
    engine::Destroy(sparkle, oneDuration);
}
