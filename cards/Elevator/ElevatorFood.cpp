/*
 * A tap plays the clip and hides the food; the car's next notification in the moving state shows
 * it again.
 */
#include "cards/Elevator/ElevatorFood.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SpriteActivator.h"

ENGINE_DEFINE_TYPE(ElevatorFood)

void ElevatorFood::Describe(engine::TypeBuilder<ElevatorFood>& type)
{
    type.Field("clip", &ElevatorFood::clip);
}

void ElevatorFood::SetShown(bool shown)
{
    for (engine::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->SetEnabled(shown);
    for (engine::Collider2D* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
        collider->SetEnabled(shown);
    SpriteActivator::SetActiveVyx(&GetGameObject(), shown);
}

void ElevatorFood::OnTouchBegan(engine::PointerEventData& eventData)
{
    // Without a clip or an audio manager the food still vanishes, just silently.
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        handle = audio->PlayManageSE(clip, handle);
    SetShown(false);
    VyxBehaviour::OnTouchBegan(eventData);
}

void ElevatorFood::OnChangeState(ElevatorState, ElevatorState nextState)
{
    // Moving is announced again at each floor passed, and showing the food twice does no harm. The
    // wild ride needs no case of its own, because OnButtounPush enters it from moving, when the
    // food is already back.
    if (nextState.moveState == ElevatorState::ELEVATOR_MOVING)
        SetShown(true);
}
