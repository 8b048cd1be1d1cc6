#include "cards/Shinkansen/ShinkansenPassengerHyper.h"

#include "cards/Shinkansen/ShinkansenTrack.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ShinkansenPassengerHyper)

void ShinkansenPassengerHyper::Describe(engine::TypeBuilder<ShinkansenPassengerHyper>& type)
{
    type.Operation("OnChangeState", &ShinkansenPassengerHyper::OnChangeState);
}

void ShinkansenPassengerHyper::OnChangeState(ShinkansenHyperState state)
{
    const int run = state == ShinkansenHyperState::RUN_RIGHT ? 1 : state == ShinkansenHyperState::RUN_LEFT ? -1 : 0;
    ShinkansenTrack::FaceTheRun(GetTransform(), run);
}

void ShinkansenPassengerHyper::OnTouchBegan(engine::PointerEventData&)
{
    ShowFace(FACE_TOUCHED);
}

void ShinkansenPassengerHyper::OnTouchEnd(engine::PointerEventData&)
{
    ShowFace(FACE_NORMAL);
}

void ShinkansenPassengerHyper::ShowFace(int face)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(face);
}

ActiveObjectSelector* ShinkansenPassengerHyper::Selector()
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
