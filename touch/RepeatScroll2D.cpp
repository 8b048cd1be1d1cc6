/*
 * Wraps a moving tile round the screen: once its centre is more than half a tile past an edge, it
 * jumps tileNum tiles back the other way. Start settles the screen edges and the tile size, which
 * Update then compares with the position. IsLocal picks local or world coordinates and also
 * decides whether edges set beforehand are kept.
 */
#include "touch/RepeatScroll2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(RepeatScroll2D)

void RepeatScroll2D::Describe(engine::TypeBuilder<RepeatScroll2D>& type)
{
    type.Field("screenLeft", &RepeatScroll2D::screenLeft)
        .Field("screenTop", &RepeatScroll2D::screenTop)
        .Field("screenRight", &RepeatScroll2D::screenRight)
        .Field("screenBottom", &RepeatScroll2D::screenBottom)
        .Field("myWidth", &RepeatScroll2D::myWidth)
        .Field("myHeight", &RepeatScroll2D::myHeight)
        .Field("tileNum", &RepeatScroll2D::tileNum)
        .Field("RepeatedToMessage", &RepeatScroll2D::RepeatedToMessage);
}

void RepeatScroll2D::Start()
{
    TakeScreenEdges();
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    {
        const glm::vec3 size = sprite->GetBounds().Size();
        // Zero means not set, so a size given beforehand wins over the sprite's bounds.
        if (myWidth == 0.0f)
            myWidth = size.x;
        if (myHeight == 0.0f)
            myHeight = size.y;
    }
    // A zero size makes the jump zero on that axis, so the warning is due only when neither axis
    // can wrap.
    if (myWidth == 0.0f && myHeight == 0.0f)
        engine::Log::Warning("RepeatScroll2D: " + GetGameObject().Path() +
                             " has no tile size and no sprite; it does not wrap");
}

void RepeatScroll2D::TakeScreenEdges()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        engine::Log::Warning("RepeatScroll2D: " + GetGameObject().Path() +
                             " finds no main camera; it keeps the screen edges it was given");
        return;
    }
    const glm::vec3 topLeft = camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 bottomRight = camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    const bool keepSet = IsLocal();
    // In local mode only an edge still at zero is filled from the camera; otherwise all four are
    // overwritten.
    const auto take = [keepSet](float& edge, float value)
    {
        if (!keepSet || edge == 0.0f)
            edge = value;
    };
    take(screenLeft, topLeft.x);
    take(screenTop, topLeft.y);
    take(screenRight, bottomRight.x);
    take(screenBottom, bottomRight.y);
}

void RepeatScroll2D::Update()
{
    engine::Transform& transform = GetTransform();
    const glm::vec3 p = IsLocal() ? transform.LocalPosition() : transform.Position();
    const float w = myWidth;
    const float h = myHeight;
    glm::vec3 moved = p;
    // With w 10, tileNum 3 and screenLeft -8 the limit is -13, so a tile at -13.5 jumps by 30 to
    // 16.5.
    if (p.x < screenLeft - w / 2.0f)
        moved.x += w * tileNum;
    else if (p.x > screenRight + w / 2.0f)
        moved.x -= w * tileNum;
    if (p.y > screenTop + h / 2.0f)
        moved.y -= h * tileNum;
    else if (p.y < screenBottom - h / 2.0f)
        moved.y += h * tileNum;
    // moved began as a copy of p, so equality means no jump was made; returning here keeps
    // "Repeated" for real wraps.
    if (moved == p)
        return;
    if (IsLocal())
        transform.SetLocalPosition(moved);
    else
        transform.SetPosition(moved);
    if (RepeatedToMessage)
        engine::SendMessage(GetGameObject(), "Repeated");
}
