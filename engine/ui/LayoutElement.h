#pragma once

#include "engine/object/Behaviour.h"

namespace engine
{

// A child's wishes to its layout group: preferred sizes (negative: none), or no part in the layout at all.
class LayoutElement : public Behaviour
{
    ENGINE_TYPE(LayoutElement, Behaviour)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;

    virtual float PreferredWidth() const { return preferredWidth; }
    virtual float PreferredHeight() const { return preferredHeight; }
};

} // namespace engine
