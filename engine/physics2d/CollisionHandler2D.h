#pragma once

#include "engine/physics2d/Collision2D.h"

namespace engine
{

// A component that also derives from this hears about its object's 2D contacts. Calls come after each physics
// step, never inside the simulation, so a handler may destroy objects, switch colliders or move bodies.
// Receivers are the components of the collider's object and, when the collider sits below its body, of the
// body's object; a component's enabled switch does not stop them, an inactive object gets none.
// Enter comes in the step the pair starts touching, stay in every later step while it does (both objects in
// the same step), exit in the first step it no longer does, also when one collider was switched off or its
// object deactivated or destroyed. Triggers report trigger against trigger as well.
class CollisionHandler2D
{
public:
    virtual ~CollisionHandler2D() = default;

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
};

} // namespace engine
