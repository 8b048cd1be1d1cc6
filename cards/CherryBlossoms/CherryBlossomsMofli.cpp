/*
 * Drives the mascot's reactions, pairing a pose from its selector with a sound and sometimes a
 * frame sequence. Talking and eating run as routines that finish in BackToRest, which restores
 * state, sequence and pose together. The startled and sad poses have no routine of their own and
 * stay until another call replaces them. Within this code the state moves only between DEFAULT and
 * TALK, and a tap is answered only at DEFAULT. A missing selector, player or audio manager just
 * skips its part of the reaction.
 */
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CherryBlossomsMofli)

void CherryBlossomsMofli::Describe(engine::TypeBuilder<CherryBlossomsMofli>& type)
{
    type.Field("talkSE", &CherryBlossomsMofli::talkSE)
        .Field("surpriseCatSE", &CherryBlossomsMofli::surpriseCatSE)
        .Field("surpriseCaterpillarSE", &CherryBlossomsMofli::surpriseCaterpillarSE)
        .Field("eatCherrySE_B", &CherryBlossomsMofli::eatCherrySE_B)
        .Field("sadSE", &CherryBlossomsMofli::sadSE)
        .Field("eatCherrySE_A", &CherryBlossomsMofli::eatCherrySE_A)
        .Operation("TouchBegan", &CherryBlossomsMofli::TouchBegan)
        .Operation("Talk", &CherryBlossomsMofli::Talk)
        .Operation("BeSurprisedByCat", &CherryBlossomsMofli::BeSurprisedByCat)
        .Operation("BeSurprisedByCaterpillar", &CherryBlossomsMofli::BeSurprisedByCaterpillar)
        .Operation("EatCherry", &CherryBlossomsMofli::EatCherry)
        .Operation("Sad", &CherryBlossomsMofli::Sad)
        .Operation("Reset", &CherryBlossomsMofli::Reset);
}

void CherryBlossomsMofli::Start()
{
    activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
    sequencialObjectController.Reset(GetComponent<SequencialObjectController>());
    state = CherryBlossomsMofliState::DEFAULT;
}

void CherryBlossomsMofli::ShowPose(int pose)
{
    if (ActiveObjectSelector* poses = activeObjectSelector.Get())
        poses->SelectObjectByIndex(pose);
}

void CherryBlossomsMofli::PlaySequence(int sequence)
{
    if (SequencialObjectController* frames = sequencialObjectController.Get())
        frames->PlaySequence(sequence);
}

void CherryBlossomsMofli::BackToRest()
{
    state = CherryBlossomsMofliState::DEFAULT;
    PlaySequence(SEQUENCE_REST);
    if (ActiveObjectSelector* poses = activeObjectSelector.Get())
        poses->SelectDefaultObject();
}

void CherryBlossomsMofli::TouchBegan()
{
    if (state == CherryBlossomsMofliState::DEFAULT)
        Talk();
}

void CherryBlossomsMofli::Talk()
{
    state = CherryBlossomsMofliState::TALK;
    ShowPose(POSE_TALK);
    PlaySequence(SEQUENCE_TALK);
    // Ends the earlier wait first; otherwise that routine would reach BackToRest when its own clip
    // finished and cut the new talk short.
    StopRoutine(_voiceRoutine);
    _voiceRoutine = StartRoutine(TalkRoutine());
}

engine::Routine CherryBlossomsMofli::TalkRoutine()
{
    AudioManager* audio = AudioManager::Instance();
    const auto clip = talkSE.GetClipRandom();
    if (audio && clip)
    {
        const AudioHandle voice = audio->PlayManageSE(clip);
        // Looks the manager up again at each check, so the wait also ends if the manager has gone
        // away in the meantime.
        const auto talking = [voice]
        {
            const AudioManager* manager = AudioManager::Instance();
            return manager && manager->IsPlayingSE(voice);
        };
        co_await engine::WaitWhile{talking};
    }
    else
    {
        // Without a manager or a clip there is no voice to time the pose, so it is held until the
        // next frame.
        co_await engine::NextFrame{};
    }
    BackToRest();
}

void CherryBlossomsMofli::BeSurprisedByCat()
{
    ShowPose(POSE_SURPRISE);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(surpriseCatSE.GetClipRandom());
}

void CherryBlossomsMofli::BeSurprisedByCaterpillar()
{
    ShowPose(POSE_SURPRISE);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(surpriseCaterpillarSE.GetClipRandom());
}

void CherryBlossomsMofli::EatCherry()
{
    // A second cherry starts the meal over; with two routines running, the older one would return
    // to rest in the middle of the newer.
    StopRoutine(_eatRoutine);
    _eatRoutine = StartRoutine(EatRoutine());
}

// A full meal takes 2.5 seconds: POSE_EAT_A for 0.5, then POSE_EAT_B with its frame sequence for
// 2.0, then rest.
engine::Routine CherryBlossomsMofli::EatRoutine()
{
    ShowPose(POSE_EAT_A);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(eatCherrySE_A);
    co_await engine::WaitSeconds{EAT_FIRST_SECONDS};
    ShowPose(POSE_EAT_B);
    PlaySequence(SEQUENCE_EAT);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(eatCherrySE_B.GetClipRandom());
    co_await engine::WaitSeconds{EAT_SECOND_SECONDS};
    BackToRest();
}

void CherryBlossomsMofli::Sad()
{
    ShowPose(POSE_SAD);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(sadSE.GetClipRandom());
}

void CherryBlossomsMofli::Reset()
{
    // Both routines stop before the return to rest, or a meal still in its first half second would
    // go on to show POSE_EAT_B after the reset.
    StopRoutine(_eatRoutine);
    StopRoutine(_voiceRoutine);
    _eatRoutine = {};
    _voiceRoutine = {};
    BackToRest();
}
