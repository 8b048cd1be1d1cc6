/*
 * Switches parts of an object on or off, ignoring a null object. SetActiveSprite works through the
 * sprite renderers and 2D colliders of the tree, while SetActiveVyx touches only a VyxElement on
 * the object itself.
 */
#include "touch/SpriteActivator.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/VyxElement.h"

void SpriteActivator::SetActiveSprite(engine::GameObject* obj, bool b)
{
    if (!obj)
        return;
    for (auto* renderer : obj->GetComponentsInChildren<engine::SpriteRenderer>())
        renderer->SetEnabled(b);
    for (auto* collider : obj->GetComponentsInChildren<engine::Collider2D>())
        collider->SetEnabled(b);
}

void SpriteActivator::SetActiveVyx(engine::GameObject* obj, bool b)
{
    if (!obj)
        return;
    if (auto* element = obj->GetComponent<VyxElement>())
        element->SetEnabled(b);
}
