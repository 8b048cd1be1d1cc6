/*
 * Drives a hyper train's sounds along two paths: the state callbacks start the coming-in and
 * going-out sounds and end them at a stop, while Update times the repeated clatter. Both paths
 * choose a set by appearance state. The handle kept in a set ties one play to the next and gives
 * the stop something to end.
 */
#include "cards/Shinkansen/ShinkansenSoundHyper.h"

#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(ShinkansenSoundHyper)

void ShinkansenSoundHyper::Describe(engine::TypeBuilder<ShinkansenSoundHyper>& type)
{
    type.Field("body", &ShinkansenSoundHyper::body)
        .Field("soundSets", &ShinkansenSoundHyper::soundSets)
        .Field("elapsedSeconds", &ShinkansenSoundHyper::elapsedSeconds);
}

void ShinkansenSoundHyper::Update()
{
    // Time gathers while the train stands or is out of sight too, so after a wait of more than 0.4
    // s the clatter comes in the first frame it runs in sight.
    elapsedSeconds += engine::Time::deltaTime();
    const ShinkansenBodyHyper* train = body.Get();
    const bool runningInSight = train && train->curState() != ShinkansenHyperState::STOP &&
                                train->appearanceState() == ShinkansenAppearanceHyperState::NORMAL;
    if (!ShinkansenTrack::TakeClatter(elapsedSeconds, runningInSight))
        return;
    ShinkansenSoundSetHyper* set = ShinkansenTrack::FirstSet(soundSets, ShinkansenAppearanceHyperState::NORMAL);
    AudioManager* audio = AudioManager::Instance();
    // The handle is not kept: each clatter gets a channel of its own and plays to its end.
    if (set && audio)
        audio->PlayManageSE(set->clip, set->handle);
}

void ShinkansenSoundHyper::OnChangeAppearanceState(ShinkansenAppearanceHyperState state)
{
    const ShinkansenBodyHyper* train = body.Get();
    // NORMAL is left to Update. The train's own state is read at call time, so it must already be
    // running when the appearance changes, or the sound is skipped.
    if (state == ShinkansenAppearanceHyperState::NORMAL || !train || train->curState() == ShinkansenHyperState::STOP)
        return;
    ShinkansenSoundSetHyper* set = ShinkansenTrack::FirstSet(soundSets, state);
    AudioManager* audio = AudioManager::Instance();
    // The old handle goes in and the new one replaces it, so the next play or stop addresses the
    // latest channel.
    if (set && audio)
        set->handle = audio->PlayManageSE(set->clip, set->handle);
}

void ShinkansenSoundHyper::OnChangeState(ShinkansenHyperState state)
{
    if (state != ShinkansenHyperState::STOP)
        return;
    // Before any set has played there is nothing to stop, and no audio manager needs to be there yet.
    const bool anyHandle = std::any_of(soundSets.begin(), soundSets.end(), [](const auto& set) { return set.handle; });
    AudioManager* audio = anyHandle ? AudioManager::Instance() : nullptr;
    if (!audio)
        return;
    for (const ShinkansenSoundSetHyper& set : soundSets)
        audio->StopManageSE(set.handle);
}
