#pragma once

#include "engine/object/Component.h"

namespace engine
{

// A component with an enabled switch: a disabled one gets no per-frame, physics-step or pointer calls, but
// its routines go on.
class Behaviour : public Component
{
    ENGINE_TYPE(Behaviour, Component)
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return _enabled; }

protected:
    Behaviour() = default;

private:
    bool _enabled = true;
};

} // namespace engine
