/*
 * Reveals a trail's sprites one at a time, leaving the timing to AshiatoSequenceTick, which
 * advances this object's elapsed time, index and playing flag by reference.
 */
#include "cards/Ashiato/AshiatoSequenceObjectController.h"

#include "cards/Ashiato/AshiatoSequenceTick.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(AshiatoSequenceObjectController)

void AshiatoSequenceObjectController::Describe(engine::TypeBuilder<AshiatoSequenceObjectController>& type)
{
    type.Field("_sprites", &AshiatoSequenceObjectController::_sprites)
        .Field("_interval", &AshiatoSequenceObjectController::_interval)
        .Operation("Reset", &AshiatoSequenceObjectController::Reset)
        .Operation("Play", &AshiatoSequenceObjectController::Play);
}

void AshiatoSequenceObjectController::Start()
{
    Reset();
}

// Touches only the sprites; a run in progress keeps its time and index and goes on revealing from
// there.
void AshiatoSequenceObjectController::Reset()
{
    for (const engine::Ref<engine::SpriteRenderer>& ref : _sprites)
        if (engine::SpriteRenderer* sprite = ref.Get())
            sprite->SetEnabled(false);
}

// The first print appears after one interval and not at once, since the timer starts at zero.
void AshiatoSequenceObjectController::Play()
{
    Reset();
    _elapsedTime = 0.0f;
    _curIndex = 0;
    _isPlaying = true;
}

void AshiatoSequenceObjectController::Update()
{
    // With an interval of 0.5 and frames of 0.2 seconds, the time goes 0.2, 0.4, 0.6, and the
    // third frame shows a print. The timer then restarts at zero, dropping the extra 0.1. An empty
    // list ends the run at its first due step and yields -1.
    const int due =
        AshiatoSequenceTick(engine::Time::deltaTime(), _interval, _sprites.size(), _elapsedTime, _curIndex, _isPlaying);
    if (due < 0)
        return;
    if (engine::SpriteRenderer* sprite = _sprites[static_cast<std::size_t>(due)].Get())
        sprite->SetEnabled(true);
}
