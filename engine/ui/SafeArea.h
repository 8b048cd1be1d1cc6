#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Rect.h"

namespace engine
{

// Keeps its rectangle on the part of the screen no notch or rounded corner covers, by its anchors.
class SafeArea final : public Behaviour
{
    ENGINE_TYPE(SafeArea, Behaviour)
public:
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    Rect _applied{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace engine
