/*
 * Reaches a component's color by looking the field up by name at run time, so no renderer class is
 * named here. Find and Get go through ColorField, while Set does its own lookup because it needs
 * the field's setter, not its value. A failed lookup comes back as null or false.
 */
#include "touch/RendererColor.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeInfo.h"

#include <typeinfo>

namespace
{

const engine::Color* ColorField(engine::Component& component)
{
    const engine::TypeInfo* owner = nullptr;
    const engine::FieldInfo* field = component.Type().FindField(RendererColor::FIELD_NAME, &owner);
    if (!field || !field->get || !owner)
        return nullptr;
    const engine::ArgRef ref = field->get(owner->self(component));
    // The value arrives as an untyped pointer, so the cast below holds only once the type matches.
    // A color field of another type counts as none.
    if (ref.type != typeid(engine::Color))
        return nullptr;
    return static_cast<const engine::Color*>(ref.value);
}

} // namespace

engine::Component* RendererColor::Find(const engine::GameObject& object)
{
    for (const auto& component : object.Components())
        if (ColorField(*component))
            return component.get();
    return nullptr;
}

// On false, color is left untouched.
bool RendererColor::Get(engine::Component& renderer, engine::Color& color)
{
    const engine::Color* field = ColorField(renderer);
    if (!field)
        return false;
    color = *field;
    return true;
}

bool RendererColor::Set(engine::Component& renderer, const engine::Color& color)
{
    const engine::TypeInfo* owner = nullptr;
    const engine::FieldInfo* field = renderer.Type().FindField(FIELD_NAME, &owner);
    if (!field || !field->set || !owner)
        return false;
    // Through the setter, so a renderer that watches its fields sees the change.
    return field->set(owner->self(renderer), engine::ArgRef{typeid(engine::Color), &color});
}
