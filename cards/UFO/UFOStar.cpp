/*
 * Keeps a star's starting x as its place on the ring and has UFOMain turn it into the x to show on
 * each frame.
 */
#include "cards/UFO/UFOStar.h"

#include "cards/UFO/UFOMain.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(UFOStar)

void UFOStar::Describe(engine::TypeBuilder<UFOStar>& type)
{
    type.Field("curPos", &UFOStar::curPos);
}

UFOMain* UFOStar::Main()
{
    return UFOMain::Find(_main);
}

void UFOStar::Start()
{
    curPos = GetTransform().Position().x;
}

void UFOStar::Update()
{
    // Works from curPos, not from the x set last frame, so the shifts do not add up.
    if (UFOMain* main = Main())
        GetTransform().SetPosition({main->CalculatePosition(curPos), GetTransform().Position().y, 0.0f});
}
