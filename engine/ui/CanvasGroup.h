#pragma once

#include "engine/object/Behaviour.h"

namespace engine
{

class GameObject;

// Fades and switches a whole UI subtree: alpha multiplies the graphics below, and a group that does not block
// ray casts (or is not interactable) lets the pointer through or stops its widgets.
class CanvasGroup final : public Behaviour
{
    ENGINE_TYPE(CanvasGroup, Behaviour)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static float AlphaAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
};

} // namespace engine
