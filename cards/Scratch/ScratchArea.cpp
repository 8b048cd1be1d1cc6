/*
 * Runs one scratch area through its states, switching its cover, sound and flare as each begins.
 * During Play, Update counts the touched markers and moves to Complete at the threshold, which
 * reports the area through OnScratched. The listener then answers with OnRight or OnWrong and may
 * change the state again from inside that call.
 */
#include "cards/Scratch/ScratchArea.h"

#include "cards/Scratch/ScratchAreaMarker.h"
#include "cards/Scratch/ScratchAreaSoundPlayer.h"
#include "cards/Scratch/ScratchCharacter.h"
#include "core/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "paint/SmudgelCustom.h"

ENGINE_DEFINE_TYPE(ScratchArea)

void ScratchArea::Describe(engine::TypeBuilder<ScratchArea>& type)
{
    type.Field("_markers", &ScratchArea::_markers)
        .Field("_smudgel", &ScratchArea::_smudgel)
        .Field("_soundPlayer", &ScratchArea::_soundPlayer)
        .Field("_flareEffect", &ScratchArea::_flareEffect)
        .Field("_scratchedCount", &ScratchArea::_scratchedCount)
        .Field("_scratchingSEs", &ScratchArea::_scratchingSEs)
        .Field("_rightSE", &ScratchArea::_rightSE)
        .Field("_wrongSE", &ScratchArea::_wrongSE)
        .Operation("OnRight", &ScratchArea::OnRight)
        .Operation("OnWrong", &ScratchArea::OnWrong)
        .Operation("RemoveCurCharacter", &ScratchArea::RemoveCurCharacter)
        .Operation("Setup", &ScratchArea::Setup);
}

void ScratchArea::SetInput(bool painting, bool sounding)
{
    if (_smudgel)
        _smudgel->enableMouse = painting;
    if (_soundPlayer)
        _soundPlayer->IsPlaying = sounding;
}

void ScratchArea::EnterStart()
{
    if (_smudgel)
    {
        // Painting is on before Play begins, so the very first rub already marks the cover. The
        // sound stays off until Play, because Init disables it.
        _smudgel->enableMouse = true;
        _smudgel->ClearImage();
    }
    if (_soundPlayer)
        _soundPlayer->Init();
    for (const auto& marker : _markers)
        if (marker)
            marker->Setup();
    if (engine::Animator* flare = _flareEffect.Get())
    {
        flare->GetGameObject().SetActive(true);
        flare->Play("Play");
    }
}

void ScratchArea::ChangeState(ScratchAreaState nextState)
{
    // The state is stored before its entry work, since the Complete callback can call ChangeState
    // on this same area. After a right answer the area is therefore already in End when the outer
    // call returns.
    _curState = nextState;
    switch (nextState)
    {
    case ScratchAreaState::Start:
        EnterStart();
        break;
    case ScratchAreaState::Play:
        if (_flareEffect)
            _flareEffect->GetGameObject().SetActive(false);
        // The markers are not cleared here: touches made just before Play count towards opening.
        SetInput(true, true);
        break;
    case ScratchAreaState::Complete:
        SetInput(false, false);
        if (OnScratched)
            OnScratched(this);
        break;
    case ScratchAreaState::End:
        SetInput(false, false);
        break;
    }
    _elapsedTime = 0.0f;
}

int ScratchArea::TouchedMarkers() const
{
    int touched = 0;
    // The test yields 0 or 1, so an empty reference adds nothing.
    for (const auto& marker : _markers)
        touched += marker && marker->IsTouched;
    return touched;
}

void ScratchArea::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    // Leaving Play at once keeps the report to one per round. With a threshold of 10, nine touched
    // markers keep the area closed and the tenth opens it; an area listing fewer markers than the
    // threshold cannot open this way.
    if (_curState == ScratchAreaState::Play && TouchedMarkers() >= _scratchedCount)
        ChangeState(ScratchAreaState::Complete);
}

void ScratchArea::PlayResult(const std::shared_ptr<engine::AudioClip>& clip, const char* sequence)
{
    // Sound and pose are independent: either still happens when the other has no one to perform
    // it.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    if (ScratchCharacter* character = _curCharacter.Get())
        character->PlaySequence(sequence);
}

void ScratchArea::OnRight()
{
    PlayResult(_rightSE, "right");
}

void ScratchArea::OnWrong()
{
    PlayResult(_wrongSE, "wrong");
}

void ScratchArea::RemoveCurCharacter()
{
    if (ScratchCharacter* character = _curCharacter.Get())
        engine::Destroy(character->GetGameObject());
    // Emptied at once, so that CurCharacter gives null from here on.
    _curCharacter.Reset(nullptr);
}
