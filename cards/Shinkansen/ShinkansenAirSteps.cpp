/*
 * Shared steps for the air of both editions, kept free of state: the caller passes in its
 * transforms, its train's states and its own cached player.
 */
#include "cards/Shinkansen/ShinkansenAirSteps.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

void ShinkansenAirSteps::KeepToHeight(engine::Transform& air, const engine::Transform& train)
{
    glm::vec3 position = air.Position();
    // World height, so the air and the train may hang under different parents; x and z are
    // untouched.
    position.y = train.Position().y;
    air.SetPosition(position);
}

void ShinkansenAirSteps::Stream(SequencialObjectController& player, ShinkansenState state,
                                ShinkansenAppearanceState appearance)
{
    // Anything but STOP counts as running, and coming in counts as in sight: RUN_LEFT with APPEAR
    // plays "air", while STOP with NORMAL plays "none".
    const bool running = state != ShinkansenState::STOP;
    const bool inSight = appearance != ShinkansenAppearanceState::DISAPPEAR;
    player.PlaySequence(running && inSight ? SEQUENCE_AIR : SEQUENCE_NONE);
}

// The caller owns both the cached reference and the warned flag, so each air warns for itself. The
// lookup goes on after the warning, and a player added later is still found.
SequencialObjectController* ShinkansenAirSteps::Player(engine::Component& air,
                                                       engine::Ref<SequencialObjectController>& player, bool& warned)
{
    if (!player)
    {
        player.Reset(air.GetComponent<SequencialObjectController>());
        if (!player && !warned)
        {
            warned = true;
            engine::Log::Warning(air.GetGameObject().Path() + ": the air has no SequencialObjectController");
        }
    }
    return player.Get();
}
