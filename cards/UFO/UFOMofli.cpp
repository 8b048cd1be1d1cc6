/*
 * Shows the pose that fits the game's phase and lets a touch start the next round. Each phase
 * change passes through PoseOf to the selector, so the pose follows UFOMain and is not tracked
 * here.
 */
#include "cards/UFO/UFOMofli.h"

#include "cards/UFO/UFOMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(UFOMofli)

void UFOMofli::Describe(engine::TypeBuilder<UFOMofli>&) {}

ActiveObjectSelector* UFOMofli::Selector()
{
    if (!_selector)
        _selector = GetComponent<ActiveObjectSelector>();
    return _selector.Get();
}

UFOMain* UFOMofli::Main()
{
    return UFOMain::Find(_main);
}

void UFOMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    // A touch during END skips the rest of its five seconds; in other phases only the base
    // handling runs.
    if (UFOMain* main = Main(); main && main->curState == UFOState::END)
        main->ChangeState(UFOState::START);
    VyxBehaviour::OnTouchBegan(eventData);
}

int UFOMofli::PoseOf(UFOState state)
{
    switch (state)
    {
    case UFOState::MOVE_LEFT:
        return POSE_LEFT;
    case UFOState::MOVE_RIGHT:
        return POSE_RIGHT;
    case UFOState::CATCH:
    // Both catch phases share a pose, so it holds from the beam through a successful catch.
    case UFOState::CATCH_SUCCESS:
        return POSE_CATCH;
    case UFOState::END:
        return POSE_END;
    case UFOState::START:
    case UFOState::STOP:
        break;
    }
    return POSE_STOP;
}

void UFOMofli::OnChangeState(UFOState, UFOState nextState)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(PoseOf(nextState));
}
