/*
 * Checks the object's position against the screen edges every frame and shifts it by a whole strip
 * of tiles once it is out of view. The edges and tile size are settled in Start; the object's
 * movement comes from elsewhere.
 */
#include "touch/scroll/RepeatScroll2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/scroll/RepeatScrollArea.h"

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
    RepeatScrollArea::Take(*this, "RepeatScroll2D", IsLocal());
}

void RepeatScroll2D::Update()
{
    engine::Transform& transform = GetTransform();
    const glm::vec3 p = IsLocal() ? transform.LocalPosition() : transform.Position();
    const float w = myWidth;
    const float h = myHeight;
    glm::vec3 moved = p;
    // With a tile 10 wide, tileNum 2 and screenLeft at -8, a centre at -13.5 is past -13 and moves
    // by 20 to 6.5.
    if (p.x < screenLeft - w / 2.0f)
        moved.x += w * tileNum;
    else if (p.x > screenRight + w / 2.0f)
        moved.x -= w * tileNum;
    if (p.y > screenTop + h / 2.0f)
        moved.y -= h * tileNum;
    else if (p.y < screenBottom - h / 2.0f)
        moved.y += h * tileNum;
    // A tile of size 0 also ends here: its jump adds nothing, so no message goes out.
    if (moved == p)
        return;
    if (IsLocal())
        transform.SetLocalPosition(moved);
    else
        transform.SetPosition(moved);
    if (RepeatedToMessage)
        engine::SendMessage(GetGameObject(), "Repeated");
}
