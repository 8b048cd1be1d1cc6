/*
 * Cycles through whole sets of bodies, showing one set in the places held by its neighbour in the
 * list. NextContainer advances curIndex and leaves the work to Switch, which hides the bodies of
 * every set, then has the chosen set take over the transforms of the set before it.
 */
#include "cards/Sball/SballObjectManagerHyper.h"

#include "cards/Sball/SballObjectContainerHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(SballObjectManagerHyper)

void SballObjectManagerHyper::Describe(engine::TypeBuilder<SballObjectManagerHyper>& type)
{
    type.Field("_containerHypers", &SballObjectManagerHyper::_containerHypers)
        .Field("curIndex", &SballObjectManagerHyper::curIndex)
        .Operation("NextContainer", &SballObjectManagerHyper::NextContainer)
        .Operation("Switch", &SballObjectManagerHyper::Switch);
}

void SballObjectManagerHyper::Start()
{
    // The sets hide all but their first body before the later sets are hidden whole.
    for (const engine::Ref<SballObjectContainerHyper>& set : _containerHypers)
        if (SballObjectContainerHyper* s = set.Get())
            s->Init();
    // The loop begins at 1 so that the first set stays as it is.
    for (std::size_t i = 1; i < _containerHypers.size(); ++i)
        if (SballObjectContainerHyper* s = _containerHypers[i].Get())
            s->GetGameObject().SetActive(false);
}

void SballObjectManagerHyper::NextContainer()
{
    if (_containerHypers.empty())
        return;
    curIndex = (curIndex + 1) % static_cast<int>(_containerHypers.size());
    Switch(curIndex);
}

void SballObjectManagerHyper::Switch(int index)
{
    const int count = static_cast<int>(_containerHypers.size());
    if (index < 0 || index >= count || !_containerHypers[static_cast<std::size_t>(index)].Get())
    {
        engine::Log::Error("SballObjectManagerHyper: no set " + std::to_string(index) + " among " +
                           std::to_string(count));
        return;
    }
    // Recorded here as well, so that after a direct Switch the next NextContainer goes on from
    // this set.
    curIndex = index;
    // Hiding a body does not move it, so its place can still be read below.
    for (const engine::Ref<SballObjectContainerHyper>& set : _containerHypers)
        if (SballObjectContainerHyper* s = set.Get())
            s->Disable();
    // The neighbour in the list counts, not the set shown last. With three sets, index 0 takes its
    // places from set 2, and index 2 from set 1.
    const int previous = index == 0 ? count - 1 : index - 1;
    engine::Log::Info(std::to_string(previous) + "=========");
    SballObjectContainerHyper& shown = *_containerHypers[static_cast<std::size_t>(index)].Get();
    // Start may have switched this set's own object off, and its bodies could not show under it.
    shown.GetGameObject().SetActive(true);
    std::vector<engine::Transform*> places;
    if (SballObjectContainerHyper* before = _containerHypers[static_cast<std::size_t>(previous)].Get())
        places = before->GetTransforms();
    shown.Active(places);
}
