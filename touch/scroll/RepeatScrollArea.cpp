/*
 * Fills in the edges and tile size a repeat scroller needs from the main camera and the object's
 * sprite. The scrollers call it from Start, so a camera that moves or zooms later does not change
 * their edges.
 */
#include "touch/scroll/RepeatScrollArea.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>

void RepeatScrollArea::TakeScreenEdges(const engine::GameObject& owner, const std::string& who, bool keepSet,
                                       float& left, float& top, float& right, float& bottom)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        engine::Log::Warning(who + ": " + owner.Path() +
                             " finds no main camera; it keeps the screen edges it was given");
        return;
    }
    // Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right, so two
    // corners give all four edges.
    const glm::vec3 topLeft = camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 bottomRight = camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    const auto take = [keepSet](float& edge, float value)
    {
        // With keepSet, 0 means not set: an edge meant to lie exactly at 0 is still taken from the
        // camera.
        if (!keepSet || edge == 0.0f)
            edge = value;
    };
    take(left, topLeft.x);
    take(top, topLeft.y);
    take(right, bottomRight.x);
    take(bottom, bottomRight.y);
}

void RepeatScrollArea::TakeTileSize(const engine::GameObject& owner, const std::string& who, float& width,
                                    float& height)
{
    if (const auto* sprite = owner.GetComponent<engine::SpriteRenderer>())
    {
        const glm::vec3 size = sprite->GetBounds().Size();
        if (width == 0.0f)
            width = size.x;
        if (height == 0.0f)
            height = size.y;
    }
    // One size is enough to pass without a warning; the axis left at 0 then simply does not wrap.
    if (width == 0.0f && height == 0.0f)
        engine::Log::Warning(who + ": " + owner.Path() + " has no tile size and no sprite; it does not wrap");
}
