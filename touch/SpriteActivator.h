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
};
