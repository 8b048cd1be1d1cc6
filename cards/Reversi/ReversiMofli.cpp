/*
 * Switches a mascot between sequences, sizes and sounds as the game moves on. ChangeState does the
 * work on entering a state and is driven by ReversiMain; the one change made here is from Start to
 * Talk, timed by Update. The end-of-scaling action carries the game onward, so OnCompleteScaleup
 * must be set before Play is requested.
 */
#include "cards/Reversi/ReversiMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/easer/EaserScaleOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"

#include <utility>

ENGINE_DEFINE_TYPE(ReversiMofli)

void ReversiMofli::Describe(engine::TypeBuilder<ReversiMofli>& type)
{
    type.Field("_def", &ReversiMofli::_def)
        .Field("_talk", &ReversiMofli::_talk)
        .Field("_skip", &ReversiMofli::_skip)
        .Field("_win", &ReversiMofli::_win)
        .Field("_loose", &ReversiMofli::_loose)
        .Field("_soc", &ReversiMofli::_soc)
        .Field("_easerScaleOnUpdate", &ReversiMofli::_easerScaleOnUpdate)
        .Field("_curState", &ReversiMofli::_curState)
        .Field("_playScale", &ReversiMofli::_playScale)
        .Field("_waitScale", &ReversiMofli::_waitScale)
        .Field("_talkSEs", &ReversiMofli::_talkSEs)
        .Field("_winSEs", &ReversiMofli::_winSEs)
        .Field("_finger", &ReversiMofli::_finger)
        .Operation("ChangeState", &ReversiMofli::ChangeState);
}

namespace
{

// Null means the list is empty; otherwise the result points into clips and is valid only while
// that list is unchanged.
const std::shared_ptr<engine::AudioClip>* RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    if (clips.empty())
        return nullptr;
    return &clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace

void ReversiMofli::ChangeState(ReversiMofliState next)
{
    AudioManager* audio = AudioManager::Instance();
    switch (next)
    {
    // Neither the size nor the finger changes here, so a visible finger stays through Start and
    // Talk until Update hides it.
    case ReversiMofliState::Start:
        Play(_def);
        break;
    case ReversiMofliState::Talk:
        Play(_talk);
        ScaleTo(_playScale, nullptr);
        if (const auto* clip = RandomClip(_talkSEs); clip && audio)
            _talkSEHandle = audio->PlayManageSE(*clip, _talkSEHandle);
        break;
    case ReversiMofliState::Play:
        Play(_def);
        // Passed by value, so the scaler receives the action as it stands now; assigning another
        // one later does not affect this scaling.
        ScaleTo(_playScale, OnCompleteScaleup);
        HideFinger();
        break;
    case ReversiMofliState::Wait:
        Play(_def);
        ScaleTo(_waitScale, nullptr);
        HideFinger();
        break;
    case ReversiMofliState::Skip:
        Play(_skip);
        // The passing mascot returns to the waiting size with a separate action, which replaces
        // the scale-up action in the scaler.
        ScaleTo(_waitScale, OnCompleteScaleDown);
        HideFinger();
        break;
    case ReversiMofliState::Win:
        Play(_win);
        ScaleTo(_playScale, nullptr);
        if (const auto* clip = RandomClip(_winSEs); clip && audio)
            audio->PlaySE(*clip);
        HideFinger();
        break;
    case ReversiMofliState::Loose:
        Play(_loose);
        ScaleTo(_waitScale, nullptr);
        HideFinger();
        break;
    case ReversiMofliState::Draw:
        Play(_win);
        // A draw leaves the size alone but clears the end action, so a scaling still under way
        // cannot trigger a turn.
        SetScalerEnd(nullptr);
        HideFinger();
        break;
    }
    _curState = next;
    _elapsed = 0.0f;
}

void ReversiMofli::Update()
{
    _elapsed += engine::Time::deltaTime();
    if (_curState == ReversiMofliState::Start && _elapsed > START_SECONDS)
        ChangeState(ReversiMofliState::Talk);
    else if (_curState == ReversiMofliState::Talk && _elapsed > TALK_SECONDS)
    {
        HideFinger();
        Play(_def);
    }
}

void ReversiMofli::Play(const std::string& sequence)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(sequence);
}

void ReversiMofli::ScaleTo(float scale, std::function<void()> onEnd)
{
    // Set before the scaling starts, so that it cannot finish with the action of the previous one;
    // nullptr clears the action.
    SetScalerEnd(std::move(onEnd));
    if (EaserScaleOnUpdate* scaler = _easerScaleOnUpdate.Get())
        scaler->EaseScale(scale, SCALE_SECONDS);
}

void ReversiMofli::SetScalerEnd(std::function<void()> onEnd)
{
    if (EaserScaleOnUpdate* scaler = _easerScaleOnUpdate.Get())
        scaler->OnEndScaling = std::move(onEnd);
}

void ReversiMofli::HideFinger()
{
    if (engine::GameObject* finger = _finger.Get())
        finger->SetActive(false);
}
