#pragma once

#include "engine/input/RaycastResult.h"
#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

class Camera;

// Finds what lies under a screen point for the event system. Every enabled ray caster on an active object
// takes part; the event system orders their results.
class BaseRaycaster : public Behaviour
{
    ENGINE_TYPE(BaseRaycaster, Behaviour)
public:
    virtual void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results) = 0;
    // The camera whose screen-to-world conversion belongs to this caster's hits; null for overlay canvases.
    virtual Camera* EventCamera() const = 0;

    // The enabled ray casters on active objects, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    BaseRaycaster() = default;
    // A subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
