/*
 * Turns a press or a finger sliding on into one pluck: the note, the vibration, then the Mofli's
 * next frame. Each of the three is skipped on its own when its object is missing.
 */
#include "cards/Harp/HarpString.h"

#include "cards/Harp/HarpMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HarpString)

void HarpString::Describe(engine::TypeBuilder<HarpString>& type)
{
    type.Field("curClip", &HarpString::curClip);
}

// A new pluck of this string replaces its ringing note; other strings ring on.
void HarpString::Pluck()
{
    // The last handle goes in and the new one is kept, which ties the next pluck to this note.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(curClip, handle);
    if (!_sequencialObjectController)
        _sequencialObjectController = GetComponent<SequencialObjectController>();
    if (SequencialObjectController* vibration = _sequencialObjectController.Get())
        vibration->PlaySequence(HIT_SEQUENCE);
    if (!_mofli)
        _mofli = engine::FindObjectOfType<HarpMofli>();
    if (HarpMofli* mofli = _mofli.Get())
        mofli->TapStringAnimation();
}

void HarpString::OnTouchBegan(engine::PointerEventData& eventData)
{
    Pluck();
    VyxBehaviour::OnTouchBegan(eventData);
}

void HarpString::OnTouchEnter(engine::PointerEventData& eventData)
{
    Pluck();
    VyxBehaviour::OnTouchEnter(eventData);
}
