#pragma once

#include "engine/runtime/Color.h"

namespace engine
{
class Component;
class GameObject;
} // namespace engine

// Reads and writes a renderer's tint through its class table: the renderer is the object's first component
// with a field `color` of type Color, so any renderer class that offers one can be faded.
class RendererColor
{
public:
    static constexpr const char* FIELD_NAME = "color";

    static engine::Component* Find(const engine::GameObject& object);
    static bool Get(engine::Component& renderer, engine::Color& color);
    static bool Set(engine::Component& renderer, const engine::Color& color);
};
