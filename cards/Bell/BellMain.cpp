/*
 * Shows one of the mascot's poses at a time and keeps the speaking pose in step with the
 * introduction voice. Pose changes go through ChangeMofli, which the bell and its angry event call
 * too, and which refuses them while a bell event forbids it. NareRoutine, started on the first
 * frame, checks the voice once a frame and moves the pose between SPEAK and BASE; it leaves the
 * other poses to whoever set them.
 */
#include "cards/Bell/BellMain.h"

#include "cards/Bell/BellEvent.h"
#include "cards/Bell/BellObject.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

ENGINE_DEFINE_TYPE(BellMain)

void BellMain::Describe(engine::TypeBuilder<BellMain>& type)
{
    type.Field("hammer", &BellMain::hammer)
        .Field("baseMofli", &BellMain::baseMofli)
        .Field("touchMofli", &BellMain::touchMofli)
        .Field("attakMofli", &BellMain::attakMofli)
        .Field("okoruMofli", &BellMain::okoruMofli)
        .Field("odorokuMofli", &BellMain::odorokuMofli)
        .Field("speakMofli", &BellMain::speakMofli)
        .Field("nareClips", &BellMain::nareClips)
        .Field("bell", &BellMain::bell)
        .Operation("ChangeMofli", static_cast<void (BellMain::*)(int)>(&BellMain::ChangeMofli))
        .Operation("Init", &BellMain::Init)
        .Operation("PlayNareRandom", &BellMain::PlayNareRandom);
}

void BellMain::Start()
{
    // The order must match the MofliType values, because ChangeMofli uses the type as the index; a
    // missing pose still takes up its slot.
    moflis = {baseMofli, touchMofli, attakMofli, okoruMofli, odorokuMofli, speakMofli};
    _nareRoutine = StartRoutine(NareRoutine());
    Init();
}

// Switches the objects directly: curType starts as SPEAK, so ChangeMofli(SPEAK) would return
// without showing anything.
void BellMain::Init()
{
    for (const auto& pose : moflis)
        if (pose)
            pose->SetActive(false);
    if (speakMofli)
        speakMofli->SetActive(true);
}

bool BellMain::PoseLocked() const
{
    const BellObject* ringing = bell.Get();
    const BellEvent* event = ringing ? ringing->curEvent.Get() : nullptr;
    return ringing && ringing->isPlayingBellEvent && event && !event->enableChangeMofli;
}

void BellMain::ChangeMofli(MofliType type)
{
    if (type == curType || PoseLocked())
        return;
    const auto index = static_cast<std::size_t>(type);
    for (const auto& pose : moflis)
        if (pose)
            pose->SetActive(false);
    // A type whose pose object is missing still becomes curType, with all poses hidden.
    if (index < moflis.size() && moflis[index])
    {
        moflis[index]->SetActive(true);
        if (auto* frames = moflis[index]->GetComponent<SequencialObjectController>())
            frames->PlaySequence(0);
    }
    curType = type;
}

void BellMain::ChangeMofli(int index)
{
    // Valid numbers are 0 to 5; 6, for instance, is logged and leaves the pose as it was.
    if (index < 0 || index > static_cast<int>(MofliType::SPEAK))
    {
        engine::Log::Warning(GetGameObject().Path() + ": no mascot pose " + std::to_string(index));
        return;
    }
    ChangeMofli(static_cast<MofliType>(index));
}

void BellMain::PlayNareRandom()
{
    ChangeMofli(MofliType::SPEAK);
    if (AudioManager* audio = AudioManager::Instance(); audio && !nareClips.empty())
        startNareHandle = audio->PlayManageSE(nareClips, startNareHandle);
}

bool BellMain::NarrationPlays() const
{
    const AudioManager* audio = AudioManager::Instance();
    return audio && startNareHandle && audio->IsPlayingSE(startNareHandle);
}

engine::Routine BellMain::NareRoutine()
{
    co_await engine::WaitSeconds{NARE_DELAY};
    if (AudioManager* audio = AudioManager::Instance(); audio && !nareClips.empty())
        startNareHandle = audio->PlayManageSE(nareClips, startNareHandle);
    bool following = curType == MofliType::SPEAK;
    while (true)
    {
        if (following)
        {
            if (NarrationPlays())
            {
                // A hit that falls back to BASE while the voice still runs returns to the speaking
                // pose here.
                if (curType == MofliType::BASE)
                    ChangeMofli(MofliType::SPEAK);
            }
            else
            {
                // If a bell event refuses this change, curType stays SPEAK and the branch below
                // tries again on the next frame.
                if (curType == MofliType::SPEAK)
                    ChangeMofli(MofliType::BASE);
                following = false;
            }
        }
        else if (curType == MofliType::SPEAK)
        {
            // PlayNareRandom can bring SPEAK back later: with a voice it is followed again,
            // without one the pose drops to BASE.
            if (NarrationPlays())
                following = true;
            else
                ChangeMofli(MofliType::BASE);
        }
        co_await engine::NextFrame{};
    }
}
