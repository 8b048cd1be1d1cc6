#pragma once

#include "engine/object/TypeFwd.h"

// The moments at which a safe-area controller fits its targets again; flags, combined in scene data as a sum.
enum class AreaUpdateTiming
{
    OnReciveMessage = 1,
    Creation = 2,
    Enabling = 4,
    FirstFrame = 8,
    EachFrame = 16,
    PhysicsStep = 32,
};
ENGINE_ENUM_NAMES(AreaUpdateTiming, {AreaUpdateTiming::OnReciveMessage, "OnReciveMessage"},
                  {AreaUpdateTiming::Creation, "Creation"}, {AreaUpdateTiming::Enabling, "Enabling"},
                  {AreaUpdateTiming::FirstFrame, "FirstFrame"}, {AreaUpdateTiming::EachFrame, "EachFrame"},
                  {AreaUpdateTiming::PhysicsStep, "PhysicsStep"})

constexpr AreaUpdateTiming operator|(AreaUpdateTiming a, AreaUpdateTiming b)
{
    return static_cast<AreaUpdateTiming>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr AreaUpdateTiming operator&(AreaUpdateTiming a, AreaUpdateTiming b)
{
    return static_cast<AreaUpdateTiming>(static_cast<int>(a) & static_cast<int>(b));
}
