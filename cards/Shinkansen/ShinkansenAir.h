#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceState.h"
#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/ShinkansenAirSteps.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;
class ShinkansenBody;
class ShinkansenMain;

// The rush of air along the track: it keeps to the train's height and streams while the train runs in sight.
class ShinkansenAir : public engine::Behaviour,
                      public IShinkansenOnChangeState,
                      public IShinkansenOnChangeAppearanceState,
                      public ShinkansenAirSteps
{
    ENGINE_TYPE(ShinkansenAir, engine::Behaviour)
public:
    void Animation();
    void OnChangeState(ShinkansenState state) override;
    void OnChangeAppearanceState(ShinkansenAppearanceState state) override;

protected:
    void Update() override;

private:
    SequencialObjectController* Player();
    ShinkansenMain* main();
    ShinkansenBody* body();

    engine::Ref<SequencialObjectController> _player;
    bool _playerWarned = false;
    engine::Ref<ShinkansenMain> _main;
    engine::Ref<ShinkansenBody> _body;
};
