/*
 * Steps a card through its boards, the objects of the selector beside it. Both Awake and
 * ChangeBase test for a missing or empty selector, but Awake reports it while ChangeBase quietly
 * returns.
 */
#include "cards/WorkWork/WorkWorkMain.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(WorkWorkMain)

void WorkWorkMain::Describe(engine::TypeBuilder<WorkWorkMain>& type)
{
    type.Field("BaseNo", &WorkWorkMain::BaseNo).Operation("ChangeBase", &WorkWorkMain::ChangeBase);
}

ActiveObjectSelector* WorkWorkMain::aos()
{
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

void WorkWorkMain::Awake()
{
    const ActiveObjectSelector* boards = aos();
    if (!boards || boards->objArray.empty())
        engine::Log::Error("WorkWorkMain " + GetGameObject().Name() + ": no boards to show");
}

void WorkWorkMain::ChangeBase()
{
    ActiveObjectSelector* boards = aos();
    if (!boards || boards->objArray.empty())
        return;
    // With three boards BaseNo runs 0, 1, 2 and back to 0; wrapping comes before the selection so
    // the index passed on stays below the count.
    BaseNo += 1;
    if (BaseNo >= static_cast<int>(boards->objArray.size()))
        BaseNo = 0;
    boards->SelectObjectByIndex(BaseNo);
}
