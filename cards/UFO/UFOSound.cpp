/*
 * Picks and plays the sound for the phase the game has just entered, and reports at wake-up the
 * phases that have none.
 */
#include "cards/UFO/UFOSound.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(UFOSound)

void UFOSound::Describe(engine::TypeBuilder<UFOSound>& type)
{
    type.Field("soundeSets", &UFOSound::soundeSets);
}

const UFOSoundeSet* UFOSound::SetOf(UFOState state) const
{
    // The first set with a matching state wins; the pointer goes into soundeSets, so it holds only
    // until that vector changes.
    for (const UFOSoundeSet& set : soundeSets)
        if (set.state == state)
            return &set;
    return nullptr;
}

void UFOSound::Awake()
{
    std::string missing;
    // Counts through the enum's values, 1 to 6, so they must stay without gaps; START is left out
    // because OnChangeState plays nothing for it.
    for (int state = static_cast<int>(UFOState::STOP); state <= static_cast<int>(UFOState::END); ++state)
        if (!SetOf(static_cast<UFOState>(state)))
            missing += std::string(missing.empty() ? "" : ", ") + engine::EnumToString(static_cast<UFOState>(state));
    if (!missing.empty())
        engine::Log::Error("UFOSound: no sound set for " + missing);
}

void UFOSound::OnChangeState(UFOState, UFOState nextState)
{
    if (nextState == UFOState::START)
        return;
    const UFOSoundeSet* set = SetOf(nextState);
    AudioManager* audio = AudioManager::Instance();
    if (!set || !audio)
        return;
    handle = audio->PlayManageSE(set->clip, handle, set->isLoop ? AudioPlayOption::Loop() : AudioPlayOption::Default());
}
