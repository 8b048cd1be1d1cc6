/*
 * Turns the bus's notices into sound. A change of area plays that area's announcement, a change of
 * driving state starts or stops the engine and door sounds, and a boarding passenger calls
 * Arigato. Announcements, thanks and driving sounds each keep their own handle, so that later
 * calls can reach the right one.
 */
#include "cards/Bus/BusSound.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <set>

ENGINE_DEFINE_TYPE(BusSound)

namespace
{
// The clip of the player's language; English for any other.
const std::shared_ptr<engine::AudioClip>& InLanguage(const std::shared_ptr<engine::AudioClip>& jp,
                                                     const std::shared_ptr<engine::AudioClip>& en,
                                                     const std::shared_ptr<engine::AudioClip>& cn)
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return jp;
    case LocalizeSystem::Language::Chinese:
        return cn;
    default:
        return en;
    }
}
} // namespace

void BusSound::Describe(engine::TypeBuilder<BusSound>& type)
{
    type.Field("busPositionSoundSets", &BusSound::busPositionSoundSets)
        .Field("doorOpenClip", &BusSound::doorOpenClip)
        .Field("onRunClip", &BusSound::onRunClip)
        .Field("arigatoJp", &BusSound::arigatoJp)
        .Field("arigatoEn", &BusSound::arigatoEn)
        .Field("arigatoCn", &BusSound::arigatoCn)
        .Field("isFirstChangePosition", &BusSound::isFirstChangePosition);
}

void BusSound::Awake()
{
    // Duplicate areas collapse in the set. The check stops at the first area without a set, so
    // several gaps give one log line; a set whose clips are empty still counts as covered.
    std::set<BusPositionState> covered;
    for (const BusPositionSoundSet& set : busPositionSoundSets)
        covered.insert(set.state);
    for (BusPositionState area :
         {BusPositionState::FUJI, BusPositionState::HANA, BusPositionState::MACHI, BusPositionState::YUENCHI})
        if (!covered.contains(area))
        {
            engine::Log::Error("BusSound: no announcement for an area; its arrival is silent");
            return;
        }
}

void BusSound::OnChangePositionState(BusPositionState state)
{
    // BusBody sets its area at Start, and that first change is swallowed so the card doesn't open
    // with an announcement.
    if (isFirstChangePosition)
    {
        isFirstChangePosition = false;
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // The first set for the area wins, and the search ends there even if its clip is empty.
    for (const BusPositionSoundSet& set : busPositionSoundSets)
    {
        if (set.state != state)
            continue;
        const std::shared_ptr<engine::AudioClip>& clip = InLanguage(set.jp, set.en, set.cn);
        if (clip)
            positionSoundHandle = audio->PlayManageSE(clip, positionSoundHandle);
        return;
    }
}

void BusSound::FixedUpdate()
{
    // Runs at each fixed step, so the pitch follows the tilt while the announcement speaks: an
    // acceleration of 0.4 gives 1 - 0.2 = 0.8. Before the first announcement there is no handle
    // and nothing to bend.
    if (AudioManager* audio = AudioManager::Instance(); audio && positionSoundHandle)
        audio->SetPitchSE(positionSoundHandle, 1.0f + engine::Input::Acceleration().x * PITCH_TILT_RATE);
}

void BusSound::OnChangeBodyState(BusBodyState state)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // Door and engine share one handle, so a stop state ends whichever of them was started last.
    // The engine loops and therefore needs that stop. With its clip unset, OPEN or RUN changes
    // nothing.
    if (state == BusBodyState::OPEN && doorOpenClip)
        bodyStateSoundHandle = audio->PlayManageSE(doorOpenClip, bodyStateSoundHandle, AudioPlayOption::Default());
    else if (state == BusBodyState::RUN && onRunClip)
        bodyStateSoundHandle = audio->PlayManageSE(onRunClip, bodyStateSoundHandle, AudioPlayOption::Loop());
    else if (state == BusBodyState::STOP || state == BusBodyState::STOP_AND_WILL_OPEN)
        audio->StopManageSE(bodyStateSoundHandle);
}

// Called when a passenger enters ON_BUS. The clip is chosen at each call, so a changed language
// takes effect at the next boarding.
void BusSound::Arigato()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    const std::shared_ptr<engine::AudioClip>& clip = InLanguage(arigatoJp, arigatoEn, arigatoCn);
    if (clip)
        arigatoHandle = audio->PlayManageSE(clip, arigatoHandle);
}
