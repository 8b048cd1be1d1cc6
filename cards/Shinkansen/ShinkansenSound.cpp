/*
 * Makes the normal train's sounds in two ways. Update plays the clatter while the train runs in
 * the NORMAL zone, and OnChangeAppearanceState plays a sound when a running train enters another
 * zone. That sound's handle is kept in its set, which lets OnChangeState silence it when the train
 * stops.
 */
#include "cards/Shinkansen/ShinkansenSound.h"

#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(ShinkansenSound)

void ShinkansenSound::Describe(engine::TypeBuilder<ShinkansenSound>& type)
{
    type.Field("soundSets", &ShinkansenSound::soundSets).Field("elapsedSeconds", &ShinkansenSound::elapsedSeconds);
}

void ShinkansenSound::Update()
{
    elapsedSeconds += engine::Time::deltaTime();
    ShinkansenMain* card = main();
    const ShinkansenBody* train = body();
    // The running state comes from the card and the zone from the body, so without either there is
    // no clatter.
    const bool runningInSight = card && train && card->curState() != ShinkansenState::STOP &&
                                train->appearanceState() == ShinkansenAppearanceState::NORMAL;
    if (!ShinkansenTrack::TakeClatter(elapsedSeconds, runningInSight))
        return;
    ShinkansenSoundSet* set = ShinkansenTrack::FirstSet(soundSets, ShinkansenAppearanceState::NORMAL);
    AudioManager* audio = AudioManager::Instance();
    // The handle is not kept: each clatter gets a channel of its own and plays to its end.
    if (set && audio)
        audio->PlayManageSE(set->clip, set->handle);
}

void ShinkansenSound::OnChangeAppearanceState(ShinkansenAppearanceState state)
{
    ShinkansenMain* card = main();
    // Entering NORMAL plays nothing here, as Update's clatter covers that zone. A stopped train
    // stays silent whichever zone it enters.
    if (state == ShinkansenAppearanceState::NORMAL || !card || card->curState() == ShinkansenState::STOP)
        return;
    ShinkansenSoundSet* set = ShinkansenTrack::FirstSet(soundSets, state);
    AudioManager* audio = AudioManager::Instance();
    // The new handle replaces the old one, so a later stop reaches the sound played last.
    if (set && audio)
        set->handle = audio->PlayManageSE(set->clip, set->handle);
}

void ShinkansenSound::OnChangeState(ShinkansenState state)
{
    if (state != ShinkansenState::STOP)
        return;
    // Before any set has played there is nothing to stop, and no audio manager needs to be there yet.
    const bool anyHandle = std::any_of(soundSets.begin(), soundSets.end(), [](const auto& set) { return set.handle; });
    AudioManager* audio = anyHandle ? AudioManager::Instance() : nullptr;
    if (!audio)
        return;
    for (const ShinkansenSoundSet& set : soundSets)
        audio->StopManageSE(set.handle);
}

ShinkansenMain* ShinkansenSound::main()
{
    // Searched for again at each call until found, so the card may appear after this object.
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ShinkansenMain>());
    return _main.Get();
}

ShinkansenBody* ShinkansenSound::body()
{
    if (!_body)
        _body.Reset(engine::FindObjectOfType<ShinkansenBody>());
    return _body.Get();
}
