#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

// The reaction to the experiment: the call, an explosion, then the sooty mascot coughing.
class RouletteExperimentMofli : public RouletteMofli
{
    ENGINE_TYPE(RouletteExperimentMofli, RouletteMofli)
public:
    enum class State
    {
        Call = 0,
        ExplosionPlay = 1,
        MofliPlay = 2,
        Complete = 3,
        CompleteDelay = 4,
    };
    static constexpr float EXPLOSION_TIME = 3.0f; // seconds, fixed by the scene's pictures

    State _curState = State::Call;
    Clip _nameClip;
    engine::Ref<SequencialObjectController> _callSoc;
    engine::Ref<SequencialObjectController> _mofliSoc;
    engine::Ref<SequencialObjectController> _expSoc;
    Clip _expClip;
    Clips _gohogohoClip;
    std::string _call = "CallB";
    std::string _play = "Play";
    std::string _def = "Def";
    float _elapsed = 0.0f; // seconds in the current state

    ItemType GetItemType() const override { return ItemType::Experiment; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
    void EnterCall();
    void EnterExplosion();
    void EnterMofli();
};
