/*
 * Does for one hyper train what the normal air does, but takes both the running and the appearance
 * state from the single train in body. That reference is set from outside and never searched for,
 * so each air can belong to its own train.
 */
#include "cards/Shinkansen/ShinkansenAirHyper.h"

#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ShinkansenAirHyper)

void ShinkansenAirHyper::Describe(engine::TypeBuilder<ShinkansenAirHyper>& type)
{
    type.Field("body", &ShinkansenAirHyper::body).Operation("Animation", &ShinkansenAirHyper::Animation);
}

void ShinkansenAirHyper::Update()
{
    // Without a train the air stays at the height it has.
    if (const ShinkansenBodyHyper* train = body.Get())
        KeepToHeight(GetTransform(), train->GetTransform());
}

void ShinkansenAirHyper::Animation()
{
    const ShinkansenBodyHyper* train = body.Get();
    SequencialObjectController* player = Player();
    if (!train || !player)
        return;
    Stream(*player, train->curState(), train->appearanceState());
}

// Only a signal to look again: Animation() reads both states from the train, which must therefore
// have stored the new one before it calls.
void ShinkansenAirHyper::OnChangeState(ShinkansenHyperState)
{
    Animation();
}

void ShinkansenAirHyper::OnChangeAppearanceState(ShinkansenAppearanceHyperState)
{
    Animation();
}

SequencialObjectController* ShinkansenAirHyper::Player()
{
    return ShinkansenAirSteps::Player(*this, _player, _playerWarned);
}
