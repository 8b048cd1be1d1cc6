#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class SballObjectContainerHyper;

// Alternative whole sets of bodies: one shown at a time, each taking the places of the one before.
class SballObjectManagerHyper : public engine::Behaviour
{
    ENGINE_TYPE(SballObjectManagerHyper, engine::Behaviour)
public:
    int curIndex = 0;

    void NextContainer();
    void Switch(int index);

    const std::vector<engine::Ref<SballObjectContainerHyper>>& ContainerHypers() const { return _containerHypers; }
    void SetContainerHypers(std::vector<engine::Ref<SballObjectContainerHyper>> sets)
    {
        _containerHypers = std::move(sets);
    }

protected:
    void Start() override;

private:
    std::vector<engine::Ref<SballObjectContainerHyper>> _containerHypers;
};
