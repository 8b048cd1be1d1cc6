#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ShinkansenBodyHyper;

// Orders the hyper trains' drawing: by height (the lower on the screen, the nearer), with a held train in front
// of all others until it is let go.
class ShinkansenSotringController : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenSotringController, engine::Behaviour)
public:
    std::vector<engine::Ref<ShinkansenBodyHyper>> bodys; // every train of the scene

    // The controller made last; none once it is gone, so a later visit never reaches a destroyed one.
    static ShinkansenSotringController* Instance() { return _instance.Get(); }

    // The highest train gets the first band: orders from 3 in steps of 3.
    void SortingSpritsAtYAxis();
    // By the trains' current places (a held train's 100 comes last): orders from 4 in steps of 4.
    void SotringSprits();
    // By the trains' own sprite orders; only their own sprites are renumbered.
    void SortingBodys();

protected:
    void Awake() override;

private:
    std::vector<ShinkansenBodyHyper*> LiveBodys() const;
    void WriteBack(const std::vector<ShinkansenBodyHyper*>& sorted);

    static inline engine::Ref<ShinkansenSotringController> _instance;
};
