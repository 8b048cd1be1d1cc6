/*
 * Holds the current instrument and pushes each change to the listeners, which are looked up afresh
 * every time.
 */
#include "cards/Harp/HarpMain.h"

#include "cards/Harp/IHarpOnChangeState.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HarpMain)

void HarpMain::Describe(engine::TypeBuilder<HarpMain>& type)
{
    type.Operation("ChangeNextState", &HarpMain::ChangeNextState);
}

void HarpMain::Start()
{
    SetCurState(HarpState::HARP);
}

void HarpMain::SetCurState(HarpState state)
{
    // Stored before the listeners are told, because HarpMofli reads it back during the call.
    _curState = state;
    for (IHarpOnChangeState* listener : InterfaceHelper::FindObjects<IHarpOnChangeState>())
        listener->OnChangeState(_curState);
}

void HarpMain::ChangeNextState()
{
    // Wraps round: from SANSHIN, (3 + 1) % 4 gives HARP.
    SetCurState(static_cast<HarpState>((static_cast<int>(_curState) + 1) % STATE_COUNT));
}
