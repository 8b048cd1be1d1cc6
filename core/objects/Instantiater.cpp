/*
 * Makes a copy of a template object under an optional parent and then places it. It runs at
 * creation if instantiateOnCreate is set, or when the Instantiate operation is called, each call
 * making another copy. SetSrcObject changes the template for later calls only.
 */
#include "core/objects/Instantiater.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(Instantiater)

void Instantiater::Describe(engine::TypeBuilder<Instantiater>& type)
{
    type.Field("instantiateOnCreate", &Instantiater::instantiateOnCreate)
        .Field("srcObject", &Instantiater::srcObject)
        .Field("parent", &Instantiater::parent)
        .Field("positionMode", &Instantiater::positionMode)
        .Field("position", &Instantiater::position)
        .Field("rotationMode", &Instantiater::rotationMode)
        .Field("eulerRotation", &Instantiater::eulerRotation)
        .Field("setScale", &Instantiater::setScale)
        .Field("scale", &Instantiater::scale)
        .Operation("Instantiate", &Instantiater::Instantiate)
        .Operation("SetSrcObject", &Instantiater::SetSrcObject);
}

void Instantiater::Awake()
{
    // The template must already be set at this point, or only the warning below results.
    if (instantiateOnCreate)
        Instantiate();
}

void Instantiater::SetSrcObject(std::shared_ptr<engine::GameObject> obj)
{
    srcObject = std::move(obj);
}

void Instantiater::Instantiate()
{
    if (!srcObject)
    {
        engine::Log::Warning(GetGameObject().Path() + ": Instantiater has no template to make an object from");
        return;
    }
    engine::GameObject& made = engine::Instantiate(*srcObject, parent.Get(), true);
    engine::Transform& placed = made.GetTransform();
    // Placement follows parenting, so Local values are relative to the parent. Any other mode
    // leaves the copy's position as instantiated; rotation below works the same way.
    if (positionMode == TransformMode::World)
        placed.SetPosition(position);
    else if (positionMode == TransformMode::Local)
        placed.SetLocalPosition(position);
    if (rotationMode == TransformMode::World)
        placed.SetEulerAngles(eulerRotation);
    else if (rotationMode == TransformMode::Local)
        placed.SetLocalEulerAngles(eulerRotation);
    // Scale has no world choice: it is set relative to the parent or left alone.
    if (setScale)
        placed.SetLocalScale(scale);
}
