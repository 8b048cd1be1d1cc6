#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceStateHyper.h"
#include "cards/Shinkansen/IShinkansenOnChangeStateHyper.h"
#include "cards/Shinkansen/ShinkansenAirSteps.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;
class ShinkansenBodyHyper;

// The rush of air of one hyper train: it keeps to its train's height and streams while the train runs in sight.
class ShinkansenAirHyper : public engine::Behaviour,
                           public IShinkansenOnChangeStateHyper,
                           public IShinkansenOnChangeAppearanceStateHyper,
                           public ShinkansenAirSteps
{
    ENGINE_TYPE(ShinkansenAirHyper, engine::Behaviour)
public:
    engine::Ref<ShinkansenBodyHyper> body;

    void Animation();
    void OnChangeState(ShinkansenHyperState state) override;
    void OnChangeAppearanceState(ShinkansenAppearanceHyperState state) override;

protected:
    void Update() override;

private:
    SequencialObjectController* Player();

    engine::Ref<SequencialObjectController> _player;
    bool _playerWarned = false;
};
