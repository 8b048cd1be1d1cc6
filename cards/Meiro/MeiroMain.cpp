/*
 * Keeps curBase in step with the board its selector shows. Awake takes the default board, and
 * ChangeBase moves on and starts the new one.
 */
#include "cards/Meiro/MeiroMain.h"

#include "cards/Meiro/MeiroBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(MeiroMain)

void MeiroMain::Describe(engine::TypeBuilder<MeiroMain>& type)
{
    type.Field("curBase", &MeiroMain::curBase)
        .Field("ClearSE", &MeiroMain::ClearSE)
        .Operation("ChangeBase", &MeiroMain::ChangeBase);
}

ActiveObjectSelector* MeiroMain::aos()
{
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

void MeiroMain::Awake()
{
    // Gives the ball a board to read its start position from before the first ChangeBase.
    if (ActiveObjectSelector* boards = aos())
        if (engine::GameObject* first = boards->defaultObj.Get())
            curBase.Reset(first->GetComponent<MeiroBase>());
}

void MeiroMain::ChangeBase()
{
    ActiveObjectSelector* boards = aos();
    if (!boards || boards->objArray.empty())
        return;
    // With three boards, index 2 leads to 3 % 3 = 0; a single board follows itself.
    const int next = (boards->CurObjIndex() + 1) % static_cast<int>(boards->objArray.size());
    // The board is shown before Initialize, because its routine would end on a hidden one.
    boards->SelectObjectByIndex(next);
    engine::GameObject* shown = boards->objArray[static_cast<std::size_t>(next)].Get();
    curBase.Reset(shown ? shown->GetComponent<MeiroBase>() : nullptr);
    if (MeiroBase* board = curBase.Get())
        board->Initialize();
}
