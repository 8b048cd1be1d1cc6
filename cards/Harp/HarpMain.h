#pragma once

#include "cards/Harp/HarpState.h"
#include "engine/object/Behaviour.h"

// The instrument being played; each change is told to the card's parts.
class HarpMain : public engine::Behaviour
{
    ENGINE_TYPE(HarpMain, engine::Behaviour)
public:
    static constexpr int STATE_COUNT = 4;

    HarpState curStatePublic() const { return _curState; }
    // Stores the instrument and tells every part.
    void SetCurState(HarpState state);
    void ChangeNextState();

protected:
    void Start() override;

private:
    HarpState _curState = HarpState::HARP;
};
