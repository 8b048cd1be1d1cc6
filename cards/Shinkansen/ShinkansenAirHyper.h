#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceStateHyper.h"
#include "cards/Shinkansen/IShinkansenOnChangeStateHyper.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;
class ShinkansenBodyHyper;

// The rush of air of one hyper train: it keeps to its train's height and streams while the train runs in sight.
// Its player holds the sequences "air" and "none".
class ShinkansenAirHyper : public engine::Behaviour,
                           public IShinkansenOnChangeStateHyper,
                           public IShinkansenOnChangeAppearanceStateHyper
{
    ENGINE_TYPE(ShinkansenAirHyper, engine::Behaviour)
public:
    static constexpr const char* SEQUENCE_AIR = "air";
    static constexpr const char* SEQUENCE_NONE = "none";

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
