#include "cards/Shinkansen/ShinkansenPassenger.h"

#include "cards/Shinkansen/ShinkansenTrack.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ShinkansenPassenger)

void ShinkansenPassenger::Describe(engine::TypeBuilder<ShinkansenPassenger>& type)
{
    type.Operation("OnChangeState", &ShinkansenPassenger::OnChangeState);
}

void ShinkansenPassenger::OnChangeState(ShinkansenState state)
{
    const int run = state == ShinkansenState::RUN_RIGHT ? 1 : state == ShinkansenState::RUN_LEFT ? -1 : 0;
    ShinkansenTrack::FaceTheRun(GetTransform(), run);
}

void ShinkansenPassenger::OnTouchBegan(engine::PointerEventData&)
{
    ShowFace(FACE_TOUCHED);
}

void ShinkansenPassenger::OnTouchEnd(engine::PointerEventData&)
{
    ShowFace(FACE_NORMAL);
}

void ShinkansenPassenger::ShowFace(int face)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(face);
}

ActiveObjectSelector* ShinkansenPassenger::Selector()
{
    if (!_selector)
    {
        _selector.Reset(GetComponent<ActiveObjectSelector>());
        if (!_selector && !_selectorWarned)
        {
            _selectorWarned = true;
            engine::Log::Warning(GetGameObject().Path() + ": the passenger has no ActiveObjectSelector for its faces");
        }
    }
    return _selector.Get();
}
