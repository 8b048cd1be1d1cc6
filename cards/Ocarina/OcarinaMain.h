#pragma once

#include "cards/Ocarina/IOnChangeOcarinaState.h"
#include "cards/Ocarina/OcarinaObjectSet.h"
#include "engine/object/Behaviour.h"

#include <vector>

// Keeps the ocarina's mode, tells the card's parts of each change and shows the objects of the mode.
class OcarinaMain : public engine::Behaviour, public IOnChangeOcarinaState
{
    ENGINE_TYPE(OcarinaMain, engine::Behaviour)
public:
    static constexpr int STATE_COUNT = 2;

    OcarinaState curState = OcarinaState::NORMAL;
    std::vector<OcarinaObjectSet> ocarinaObjectSets;

    void ChangeState(OcarinaState state);
    void ChangeNextState();

    void OnChangeState(OcarinaState state) override;

protected:
    void Awake() override;
};
