#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec4.hpp>

namespace engine
{

class RectTransform;

// Lays its active children out left to right from its top-left corner, `spacing` apart inside `padding`. With
// `childControlWidth` each child takes its preferred width (its layout element's, else its own), or, with
// `childForceExpandWidth`, the children that state no preferred width share the room the others leave; with
// `fitContentWidth` the group's own width becomes the children's total.
class HorizontalLayoutGroup : public Behaviour
{
    ENGINE_TYPE(HorizontalLayoutGroup, Behaviour)
public:
    glm::vec4 padding{0.0f}; // left, right, top, bottom
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool fitContentWidth = false;

    void SetLayoutHorizontal(); // places the children now
    float PreferredWidth() const;

protected:
    void OnEnable() override { SetLayoutHorizontal(); }

private:
    // The width of each child without a preferred width when they share the room; -1 when they do not.
    float ExpandedWidth(float ownWidth) const;
};

} // namespace engine
