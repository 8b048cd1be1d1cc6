#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

namespace engine
{
class CanvasScaler;
}

// Gives a canvas the reference resolution authored for the screen's format, 4:3 or 16:9, when the scene opens.
class CanvasScaleModifier : public engine::Behaviour
{
    ENGINE_TYPE(CanvasScaleModifier, engine::Behaviour)
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    glm::vec2 size4x3{1024.0f, 768.0f};
    glm::vec2 size16x9{1366.0f, 768.0f};

protected:
    void Start() override;
};
