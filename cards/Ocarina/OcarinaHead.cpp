/*
 * Chooses the looks of head and feet from two flags, one for touch and one for the character's
 * voice. Each event updates its own flag and calls Refresh, which works out both looks afresh.
 */
#include "cards/Ocarina/OcarinaHead.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OcarinaHead)

void OcarinaHead::Describe(engine::TypeBuilder<OcarinaHead>& type)
{
    type.Field("footsActiveObjectSelector", &OcarinaHead::footsActiveObjectSelector);
}

ActiveObjectSelector* OcarinaHead::Looks()
{
    if (!_looks)
        _looks = GetComponent<ActiveObjectSelector>();
    return _looks.Get();
}

void OcarinaHead::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    isTouch = true;
    Refresh();
}

void OcarinaHead::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    isTouch = false;
    Refresh();
}

void OcarinaHead::OnOcarinaSoundOrStop(OcarinaState, OcarinaSoundState soundState)
{
    // Silence and the Mofli's sound both clear the flag.
    isSoundGacho = soundState == OcarinaSoundState::SoundFromGacho;
    Refresh();
}

void OcarinaHead::Refresh()
{
    // Touched while speaking, the head shows 1; released with the voice still sounding, it returns
    // to 2. The feet stay at 1 throughout.
    const int head = isTouch ? HEAD_TOUCHED : isSoundGacho ? HEAD_SPEAKING : HEAD_IDLE;
    const int feet = isTouch || isSoundGacho ? FEET_ACTIVE : FEET_IDLE;
    if (ActiveObjectSelector* feetLooks = footsActiveObjectSelector.Get())
        feetLooks->SelectObjectByIndex(feet);
    if (ActiveObjectSelector* looks = Looks())
        looks->SelectObjectByIndex(head);
}
