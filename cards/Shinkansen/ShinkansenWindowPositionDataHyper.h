#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

class ShinkansenWindowHyper;

// The windows of one car of a hyper train: its seats, and the markers that placed them while the car was laid
// out, which go when the card starts.
class ShinkansenWindowPositionDataHyper : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenWindowPositionDataHyper, engine::Behaviour)
public:
    std::vector<engine::Ref<ShinkansenWindowHyper>> windowHypers;
    std::vector<engine::Ref<engine::GameObject>> windows; // placement markers

    const std::vector<engine::Ref<engine::GameObject>>& GetWindows() const { return windows; }
    const std::vector<engine::Ref<ShinkansenWindowHyper>>& GetWindowHypers() const { return windowHypers; }

    // Authoring set-up, never run by the card: the markers become every child of each direct child named
    // "windowPositions".
    void Reset();

protected:
    void Start() override;
};
