/*
 * Steps an egg through its crack poses, by taps or by a timer when autoBreak is set; both go
 * through NextState, so they can be mixed.
 */
#include "cards/Chicken/ChickenEgg.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "touch/emit/ObjectEmitter.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ChickenEgg)

void ChickenEgg::Describe(engine::TypeBuilder<ChickenEgg>& type)
{
    type.Field("stateIndex", &ChickenEgg::stateIndex)
        .Field("autoBreak", &ChickenEgg::autoBreak)
        .Field("fps", &ChickenEgg::fps);
}

// From stateIndex 1, three calls show poses 1, 2 and 3; the third reaches HATCHED, emits once and
// removes the egg after half a second. Later calls return at once.
void ChickenEgg::NextState()
{
    if (stateIndex >= HATCHED)
        return;
    if (auto* poses = GetComponent<ActiveObjectSelector>())
        poses->SelectObjectByIndex(stateIndex);
    ++stateIndex;
    if (stateIndex < HATCHED)
        return;
    SetIsEnabled(false);
    if (auto* emitter = GetComponent<ObjectEmitter>())
        emitter->Emit();
    engine::Destroy(GetGameObject(), GONE_AFTER);
}

void ChickenEgg::Update()
{
    // Also guards the division below; at 4 fps a crack comes after 0.25 seconds.
    if (!autoBreak || fps <= 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > 1.0f / fps)
    {
        elapsedTime = 0.0f;
        NextState();
    }
}

void ChickenEgg::OnTouchBegan(engine::PointerEventData&)
{
    NextState();
}
