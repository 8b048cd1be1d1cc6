/*
 * Decides the outcome of each pull and restarts the card after a catch has ended. CheckResult
 * draws at random, poses the fish through FishSet and returns a code that FishMofli uses as its
 * own pose. An ending clears _isPlaying, which blocks further pulls while Update counts up to the
 * restart.
 */
#include "cards/Fish/FishMain.h"

#include "cards/Fish/FishMofli.h"
#include "cards/Fish/FishSet.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(FishMain)

void FishMain::Describe(engine::TypeBuilder<FishMain>& type)
{
    type.Field("fishSet", &FishMain::fishSet)
        .Field("mofli", &FishMain::mofli)
        .Field("mofliVoicePlayer", &FishMain::mofliVoicePlayer)
        .Field("lineSE", &FishMain::lineSE)
        .Field("successSE", &FishMain::successSE)
        .Field("failSE", &FishMain::failSE);
}

void FishMain::Play(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

void FishMain::Setup()
{
    if (fishSet)
        fishSet->ResetAll();
    if (mofli)
        mofli->Reset();
}

void FishMain::ReleaseMofli()
{
    if (fishSet)
        fishSet->ShowPose(FishSet::POSE_REST);
}

int FishMain::CheckResult()
{
    // A draw of 0.9 or less keeps the game running and leaves the timer alone.
    if (engine::Random::Value() <= END_CHANCE_ABOVE)
    {
        if (fishSet)
            fishSet->ShowPose(FishSet::POSE_PULLED);
        if (mofliVoicePlayer)
            mofliVoicePlayer->PlayClip(true);
        Play(lineSE);
        return RESULT_PULLED;
    }
    _isPlaying = false;
    // The restart delay counts from this ending.
    elaplsedTime = 0.0f;
    // A second draw picks the ending: 0.2 gets away, 0.5 bursts and 0.8 vanishes.
    const float v = engine::Random::Value();
    if (v < 0.3f)
    {
        if (fishSet)
            fishSet->ShowPose(FishSet::POSE_REST);
        Play(failSE);
        return RESULT_GOT_AWAY;
    }
    if (v < 0.7f)
    {
        if (fishSet)
            fishSet->ShowResult(RESULT_BURST);
        Play(failSE);
        return RESULT_BURST;
    }
    if (fishSet)
        fishSet->ShowResult(RESULT_VANISHED);
    Play(successSE);
    return RESULT_VANISHED;
}

void FishMain::Update()
{
    if (_isPlaying)
        return;
    elaplsedTime += engine::Time::deltaTime();
    if (elaplsedTime > RESTART_SECONDS)
    {
        // Set before Setup because the touch-end handlers of FishMofli and FishSet return early
        // while the game is not playing, and ResetAll sends a TouchEnd.
        _isPlaying = true;
        Setup();
    }
}
