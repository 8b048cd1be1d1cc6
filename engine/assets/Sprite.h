#pragma once

#include "engine/assets/Texture.h"
#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine
{

// A region of a texture drawn as one picture; its pivot is where the object's position falls.
struct Sprite
{
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                   // in texture pixels
    glm::vec2 pivot{0.5f, 0.5f}; // normalised within rect
    float pixelsPerUnit = 100.0f;

    glm::vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

} // namespace engine
