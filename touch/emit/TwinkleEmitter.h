#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

#include <memory>

// Scatters short-lived sparkles over a rectangle around its object for a while, then removes itself.
class TwinkleEmitter : public engine::Behaviour
{
    ENGINE_TYPE(TwinkleEmitter, engine::Behaviour)
public:
    // A sparkle that plays its first frame sequence; the emitter rewrites that sequence's rate and length in
    // the shared template, so every sparkle of the run plays at `oneFps`.
    std::shared_ptr<engine::GameObject> twinkleTemplate;
    int emitFps = 2;             // sparkles a second
    float emitDuration = 1.0f;   // seconds
    glm::vec2 emitRect{1.0f};    // half width and half height of the area
    int oneFps = 10;             // frame rate of one sparkle
    float oneDuration = 1.0f;    // life of one sparkle, measured from the template
    float emitInterval_t = 0.0f; // seconds since the last sparkle
    float emitDuration_t = 0.0f; // seconds since the first frame

protected:
    void Start() override;
    void Update() override;

private:
    void Emit();
};
