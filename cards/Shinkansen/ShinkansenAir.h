#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceState.h"
#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;
class ShinkansenBody;
class ShinkansenMain;

// The rush of air along the track: it keeps to the train's height and streams while the train runs in sight.
// Its player holds the sequences "air" and "none".
class ShinkansenAir : public engine::Behaviour,
                      public IShinkansenOnChangeState,
                      public IShinkansenOnChangeAppearanceState
{
    ENGINE_TYPE(ShinkansenAir, engine::Behaviour)
public:
    static constexpr const char* SEQUENCE_AIR = "air";
    static constexpr const char* SEQUENCE_NONE = "none";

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
