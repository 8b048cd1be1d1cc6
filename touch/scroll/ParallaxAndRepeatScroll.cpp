/*
 * Moves a tile by a share of its target's movement and wraps it round a strip of tiles. Start
 * fixes the reference position, the screen edges and the wrap limits; after that each Scroll adds
 * the target's movement, wraps the result and writes the position once. IsLocal decides whether
 * all this runs on the local or the world position.
 */
#include "touch/scroll/ParallaxAndRepeatScroll.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/scroll/RepeatScrollArea.h"

#include <algorithm>
#include <utility>

ENGINE_DEFINE_TYPE(ParallaxAndRepeatScroll)

void ParallaxAndRepeatScroll::Describe(engine::TypeBuilder<ParallaxAndRepeatScroll>& type)
{
    type.Field("moveRate", &ParallaxAndRepeatScroll::moveRate)
        .Field("moveTgt", &ParallaxAndRepeatScroll::moveTgt)
        .Field("screenLeft", &ParallaxAndRepeatScroll::screenLeft)
        .Field("screenTop", &ParallaxAndRepeatScroll::screenTop)
        .Field("screenRight", &ParallaxAndRepeatScroll::screenRight)
        .Field("screenBottom", &ParallaxAndRepeatScroll::screenBottom)
        .Field("myWidth", &ParallaxAndRepeatScroll::myWidth)
        .Field("myHeight", &ParallaxAndRepeatScroll::myHeight)
        .Field("tileNumH", &ParallaxAndRepeatScroll::tileNumH)
        .Field("tileNumV", &ParallaxAndRepeatScroll::tileNumV)
        .Field("RepeatedToMessage", &ParallaxAndRepeatScroll::RepeatedToMessage);
}

void ParallaxAndRepeatScroll::Start()
{
    if (moveTgt)
    {
        prevTgtPos = moveTgt->Position();
        _synced = true;
    }
    // Has to come before the limits, which are worked out from the edges and tile sizes filled in
    // here.
    RepeatScrollArea::Take(*this, "ParallaxAndRepeatScroll", IsLocal());
    // With 3 tiles of width 10 and a screen from 0 to 16 this is max(10, 30 - 16) - 5 = 9. A
    // centre passing -9 jumps by 30 to 21, where the tile's left side just meets the right screen
    // edge. The max keeps the limit at half a tile or more, so a tile is fully out before it
    // jumps.
    widthLimit = std::max(myWidth, myWidth * tileNumH - (screenRight - screenLeft)) - myWidth / 2.0f;
    heightLimit = std::max(myHeight, myHeight * tileNumV - (screenTop - screenBottom)) - myHeight / 2.0f;
}

void ParallaxAndRepeatScroll::Update()
{
    Scroll();
}

void ParallaxAndRepeatScroll::Scroll()
{
    engine::Transform& transform = GetTransform();
    glm::vec3 p = IsLocal() ? transform.LocalPosition() : transform.Position();
    if (moveTgt)
    {
        _warnedTarget = false;
        const glm::vec3 target = moveTgt->Position();
        if (!std::exchange(_synced, true))
            prevTgtPos = target; // a target given late starts from where it is
        p += (target - prevTgtPos) * moveRate;
        prevTgtPos = target;
    }
    else
    {
        // What a target moves while it is not assigned here is not caught up when it comes back.
        _synced = false;
        if (NeedsTarget() && !std::exchange(_warnedTarget, true))
            engine::Log::Warning("ParallaxAndRepeatScroll: " + GetGameObject().Path() +
                                 " has no moveTgt; it only wraps");
    }
    const bool wrapped = Wrap(p);
    if (IsLocal())
        transform.SetLocalPosition(p);
    else
        transform.SetPosition(p);
    // Sent after the position is written, so a receiver that reads it finds the tile in its new
    // place.
    if (wrapped && RepeatedToMessage)
        engine::SendMessage(GetGameObject(), "Repeated");
}

bool ParallaxAndRepeatScroll::Wrap(glm::vec3& p) const
{
    // One jump at most: a tile leaving by a corner goes across first and down in a later frame.
    const glm::vec3 before = p;
    if (p.x < screenLeft - widthLimit)
        p.x += myWidth * tileNumH;
    else if (p.x > screenRight + widthLimit)
        p.x -= myWidth * tileNumH;
    else if (p.y > screenTop + heightLimit)
        p.y -= myHeight * tileNumV;
    else if (p.y < screenBottom - heightLimit)
        p.y += myHeight * tileNumV;
    // A tile of no size cannot jump; it must not report a jump every frame either.
    return p != before;
}
