#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"
#include "cards/Shinkansen/ShinkansenState.h"
#include "engine/object/Ref.h"

class SequencialObjectController;
namespace engine
{
class Component;
class Transform;
} // namespace engine

// What the rush of air does for a train of either edition: it keeps to the train's height and streams while the
// train runs in sight. Its player holds the sequences "air" and "none".
struct ShinkansenAirSteps
{
    static constexpr const char* SEQUENCE_AIR = "air";
    static constexpr const char* SEQUENCE_NONE = "none";

    static void KeepToHeight(engine::Transform& air, const engine::Transform& train);
    static void Stream(SequencialObjectController& player, ShinkansenState state, ShinkansenAppearanceState appearance);
    // The air's player, looked up until found; a missing one is told once.
    static SequencialObjectController* Player(engine::Component& air, engine::Ref<SequencialObjectController>& player,
                                              bool& warned);
};
