/*
 * Counts its own updates while playing and sounds the clip each time the count reaches fps.
 */
#include "cards/Onara/OnaraCountDownHyper.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraCountDownHyper)

void OnaraCountDownHyper::Describe(engine::TypeBuilder<OnaraCountDownHyper>& type)
{
    type.Field("audioClip", &OnaraCountDownHyper::audioClip)
        .Field("fps", &OnaraCountDownHyper::fps)
        .Field("isPlay", &OnaraCountDownHyper::isPlay)
        .Field("count", &OnaraCountDownHyper::count);
}

void OnaraCountDownHyper::Update()
{
    // Stopping drops a partly counted interval, so the next start waits a full one before its
    // first tick.
    if (!isPlay)
    {
        count = 0;
        return;
    }
    // With fps at 60, the first 59 updates return here and the sixtieth plays. An fps of 1 or less
    // ticks on every update.
    if (++count < fps)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(audioClip);
    count = 0;
}
