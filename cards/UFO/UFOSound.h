#pragma once

#include "cards/UFO/IUFOOnChangeState.h"
#include "cards/UFO/UFOSoundeSet.h"
#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"

#include <optional>
#include <vector>

// The game's sounds on one channel: each phase's sound replaces the one before.
class UFOSound : public engine::Behaviour, public IUFOOnChangeState
{
    ENGINE_TYPE(UFOSound, engine::Behaviour)
public:
    std::vector<UFOSoundeSet> soundeSets;
    std::optional<AudioHandle> handle;

    void OnChangeState(UFOState prevState, UFOState nextState) override;

protected:
    void Awake() override;

private:
    const UFOSoundeSet* SetOf(UFOState state) const;
};
