#pragma once

namespace engine
{
class GameObject;
}

// Switches the sprites, colliders or touch switch of an object tree.
class SpriteActivator
{
public:
    SpriteActivator() = delete;

    // Every sprite renderer, then every 2D collider, of obj and its descendants active in the hierarchy.
    static void SetActiveSprite(engine::GameObject* obj, bool b);
    // The enabled flag of obj's VyxElement (its touch switch), when it has one.
    static void SetActiveVyx(engine::GameObject* obj, bool b);
};
