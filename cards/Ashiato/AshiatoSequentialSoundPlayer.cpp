/*
 * Plays a list of clips at a fixed pace, using the same AshiatoSequenceTick as the prints but with
 * its own interval and its own timer, so sounds and prints are not locked together.
 */
#include "cards/Ashiato/AshiatoSequentialSoundPlayer.h"

#include "cards/Ashiato/AshiatoSequenceTick.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(AshiatoSequentialSoundPlayer)

void AshiatoSequentialSoundPlayer::Describe(engine::TypeBuilder<AshiatoSequentialSoundPlayer>& type)
{
    type.Field("_ses", &AshiatoSequentialSoundPlayer::_ses)
        .Field("_interval", &AshiatoSequentialSoundPlayer::_interval)
        .Operation("Play", &AshiatoSequentialSoundPlayer::Play);
}

// Calling this during a run starts over from the first clip; clips already sounding are not
// stopped.
void AshiatoSequentialSoundPlayer::Play()
{
    _elapsedTime = 0.0f;
    _curIndex = 0;
    _isPlaying = true;
}

void AshiatoSequentialSoundPlayer::Update()
{
    const int due =
        AshiatoSequenceTick(engine::Time::deltaTime(), _interval, _ses.size(), _elapsedTime, _curIndex, _isPlaying);
    if (due < 0)
        return;
    // The tick returns only -1 or an index below _ses.size(), so this access is in range. A null
    // clip still uses up its turn and leaves a silent step.
    const std::shared_ptr<engine::AudioClip>& clip = _ses[static_cast<std::size_t>(due)];
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}
