/*
 * Turns the train's state and the player's touch into how a passenger looks. A state change is
 * reduced to a direction and turns the transform, while a touch goes through ShowFace to the face
 * selector. The two paths share no data, so a touch does not disturb the facing.
 */
#include "cards/Shinkansen/ShinkansenPassengerOf.h"

#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/IShinkansenOnChangeStateHyper.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

template <typename OnChangeStateListener>
void ShinkansenPassengerOf<OnChangeStateListener>::OnChangeState(ShinkansenState state)
{
    const int run = state == ShinkansenState::RUN_RIGHT ? 1 : state == ShinkansenState::RUN_LEFT ? -1 : 0;
    ShinkansenTrack::FaceTheRun(GetTransform(), run);
}

template <typename OnChangeStateListener>
void ShinkansenPassengerOf<OnChangeStateListener>::OnTouchBegan(engine::PointerEventData&)
{
    ShowFace(FACE_TOUCHED);
}

template <typename OnChangeStateListener>
void ShinkansenPassengerOf<OnChangeStateListener>::OnTouchEnd(engine::PointerEventData&)
{
    ShowFace(FACE_NORMAL);
}

template <typename OnChangeStateListener>
void ShinkansenPassengerOf<OnChangeStateListener>::ShowFace(int face)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(face);
}

template <typename OnChangeStateListener>
ActiveObjectSelector* ShinkansenPassengerOf<OnChangeStateListener>::Selector()
{
    if (!_selector)
    {
        _selector.Reset(GetComponent<ActiveObjectSelector>());
        // A missing selector is looked for again at each touch, but warned of once.
        if (!_selector && !_selectorWarned)
        {
            _selectorWarned = true;
            engine::Log::Warning(GetGameObject().Path() + ": the passenger has no ActiveObjectSelector for its faces");
        }
    }
    return _selector.Get();
}

// The member bodies are in this source file, so each edition must be instantiated here; a further
// listener type without its own line would fail to link.
template class ShinkansenPassengerOf<IShinkansenOnChangeState>;
template class ShinkansenPassengerOf<IShinkansenOnChangeStateHyper>;
