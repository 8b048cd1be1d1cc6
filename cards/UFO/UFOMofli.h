#pragma once

#include "cards/UFO/IUFOOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;
class UFOMain;

// The mascot at the controls: a pose for each phase; tapped at the end, it starts a new round at once.
class UFOMofli : public VyxBehaviour, public IUFOOnChangeState
{
    ENGINE_TYPE(UFOMofli, VyxBehaviour)
public:
    static constexpr int POSE_STOP = 0;
    static constexpr int POSE_LEFT = 1;
    static constexpr int POSE_RIGHT = 2;
    static constexpr int POSE_CATCH = 3;
    static constexpr int POSE_END = 4;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(UFOState prevState, UFOState nextState) override;

    static int PoseOf(UFOState state);

private:
    ActiveObjectSelector* Selector();
    UFOMain* Main();

    engine::Ref<ActiveObjectSelector> _selector;
    engine::Ref<UFOMain> _main;
};
