/*
 * Asks the audio manager for a general sound effect at each press, and does nothing when there is
 * no manager.
 */
#include "touch/vyx/VyxSoundGeneral.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxSoundGeneral)

void VyxSoundGeneral::Describe(engine::TypeBuilder<VyxSoundGeneral>&) {}

void VyxSoundGeneral::OnTouchBegan(engine::PointerEventData&)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSE();
}
