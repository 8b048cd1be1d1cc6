/*
 * Looks up the scene's painter once at start, then stamps its texture brush whenever Space goes
 * down or a released touch's forward ray hits something. Both triggers end in one shared step,
 * which does nothing while no painter is held.
 */
#include "paint/SmudgelCustomBrush.h"

#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "paint/SmudgelCustom.h"

ENGINE_DEFINE_TYPE(SmudgelCustomBrush)

void SmudgelCustomBrush::Describe(engine::TypeBuilder<SmudgelCustomBrush>& type)
{
    type.Field("paint", &SmudgelCustomBrush::paint);
}

void SmudgelCustomBrush::Start()
{
    paint = engine::FindObjectOfType<SmudgelCustom>();
    if (!paint)
        engine::Log::Error(Name() + ": SmudgelCustomBrush finds no SmudgelCustom in its scene");
}

void SmudgelCustomBrush::Update()
{
    if (!engine::Input::GetKeyDown("space"))
        return;
    engine::Log::Info("aaa");
    StampAtRandom();
}

void SmudgelCustomBrush::OnTouchEnd(engine::PointerEventData&)
{
    engine::Log::Info("aaaaaa");
    if (!engine::Physics3D::Raycast(GetTransform(), RAY_LENGTH))
        return;
    engine::Log::Info("hit");
    StampAtRandom();
}

void SmudgelCustomBrush::StampAtRandom()
{
    if (!paint)
        return;
    // The two coordinates are drawn separately and in canvas pixels, so the stamp does not land
    // where the touch was.
    const int x = engine::Random::Range(0, 100);
    const int y = engine::Random::Range(0, 100);
    paint->DrawCustomBrush(x, y, 0.0f);
}
