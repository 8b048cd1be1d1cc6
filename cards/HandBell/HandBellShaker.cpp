/*
 * Watches the accelerometer and, on a hard enough shake, plays one random clip and sets the whole
 * set of bells swinging. The sound is the clock: Update polls its handle and stops the bells when
 * it is no longer playing. _isPlaying separates the two phases.
 */
#include "cards/HandBell/HandBellShaker.h"

#include "cards/HandBell/HandBellBell.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(HandBellShaker)

void HandBellShaker::Describe(engine::TypeBuilder<HandBellShaker>& type)
{
    type.Field("_shakeClips", &HandBellShaker::_shakeClips)
        .Field("_bells", &HandBellShaker::_bells)
        .Field("_velocityThreshold", &HandBellShaker::_velocityThreshold)
        .Operation("Shake", &HandBellShaker::Shake);
}

void HandBellShaker::Update()
{
    if (_isPlaying)
    {
        // A missing audio manager counts as a finished sound, so the bells cannot swing on for
        // ever.
        const AudioManager* audio = AudioManager::Instance();
        if (!audio || !audio->IsPlayingSE(_handle))
        {
            for (const auto& bell : _bells)
                if (bell)
                    bell->StopShake();
            _isPlaying = false;
        }
        return;
    }
    // Length ignores direction, and the comparison is strict: components 6 and 8 give exactly 10,
    // which does not pass a threshold of 10.
    if (glm::length(engine::Input::Acceleration()) > _velocityThreshold || engine::Input::GetKeyDown(SHAKE_KEY))
        Shake();
}

void HandBellShaker::Shake()
{
    _isPlaying = true;
    // The last clip of the set is never drawn; a set of one still plays its only clip (an empty draw gives 0).
    const int count = static_cast<int>(_shakeClips.size());
    if (count > 0)
    {
        const int index = engine::Random::Range(0, count - 1);
        if (AudioManager* audio = AudioManager::Instance())
            _handle = audio->PlayManageSE(_shakeClips[static_cast<std::size_t>(index)]);
    }
    for (const auto& bell : _bells)
        if (bell)
            bell->Shake();
}
