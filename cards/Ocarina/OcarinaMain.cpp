#include "cards/Ocarina/OcarinaMain.h"

#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OcarinaMain)

void OcarinaMain::Describe(engine::TypeBuilder<OcarinaMain>& type)
{
    type.Field("curState", &OcarinaMain::curState)
        .Field("ocarinaObjectSets", &OcarinaMain::ocarinaObjectSets)
        .Operation("ChangeNextState", &OcarinaMain::ChangeNextState);
}

// The parts that woke before the controller already see its authored mode; the scene puts it after the ocarina.
void OcarinaMain::Awake()
{
    ChangeState(curState);
}

void OcarinaMain::ChangeState(OcarinaState state)
{
    curState = state;
    for (IOnChangeOcarinaState* listener : InterfaceHelper::FindObjects<IOnChangeOcarinaState>())
        listener->OnChangeState(curState);
}

void OcarinaMain::ChangeNextState()
{
    ChangeState(static_cast<OcarinaState>((static_cast<int>(curState) + 1) % STATE_COUNT));
}

// Hiding comes last, so an object listed in both modes ends hidden.
void OcarinaMain::OnChangeState(OcarinaState state)
{
    for (const OcarinaObjectSet& set : ocarinaObjectSets)
        if (set.state == state)
            for (const auto& object : set.objects)
                if (engine::GameObject* o = object.Get())
                    o->SetActive(true);
    for (const OcarinaObjectSet& set : ocarinaObjectSets)
        if (set.state != state)
            for (const auto& object : set.objects)
                if (engine::GameObject* o = object.Get())
                    o->SetActive(false);
}
