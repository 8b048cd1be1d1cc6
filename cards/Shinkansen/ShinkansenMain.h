#pragma once

#include "cards/Shinkansen/ShinkansenState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ShinkansenBody;
class ShinkansenPassenger;
class ShinkansenWindow;

// The train card: keeps the train's running state, tells every listener of each change, and seats the passengers
// at random windows at the start and whenever the train comes round again.
class ShinkansenMain : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenMain, engine::Behaviour)
public:
    std::vector<engine::Ref<ShinkansenPassenger>> passengers;

    ShinkansenState curState() const { return _curState; }
    // Every live window of the scene, gathered on first use and kept for the visit.
    const std::vector<engine::Ref<ShinkansenWindow>>& windows();
    ShinkansenBody* body();

    // Tells every listener, also when the state stays the same.
    void ChangeState(ShinkansenState state);
    void RelocatePassengers();

protected:
    void Start() override;

private:
    ShinkansenState _curState = ShinkansenState::STOP;
    std::vector<engine::Ref<ShinkansenWindow>> _windows;
    bool _windowsFound = false;
    bool _shortWarned = false;
    engine::Ref<ShinkansenBody> _body;
};
