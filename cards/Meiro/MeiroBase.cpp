/*
 * Runs one board from start to clear. Initialize shows the maze and starts the ball's return; the
 * ball calls Clear once it has sunk into the goal. Clear shows the picture and, after a delay,
 * StartNextBase hands over to MeiroMain, which initializes the next board.
 */
#include "cards/Meiro/MeiroBase.h"

#include "cards/Meiro/MeiroBall.h"
#include "cards/Meiro/MeiroMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(MeiroBase)

void MeiroBase::Describe(engine::TypeBuilder<MeiroBase>& type)
{
    type.Field("StartBallPos", &MeiroBase::StartBallPos)
        .Operation("Initialize", &MeiroBase::Initialize)
        .Operation("Clear", &MeiroBase::Clear)
        .Operation("StartNextBase", &MeiroBase::StartNextBase);
}

// Looked up at first use and kept, so it works whichever component is set up first; main and ball
// do the same.
ActiveObjectSelector* MeiroBase::aos()
{
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

MeiroMain* MeiroBase::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<MeiroMain>());
    return _main.Get();
}

MeiroBall* MeiroBase::ball()
{
    if (!_ball)
        _ball.Reset(engine::FindObjectOfType<MeiroBall>());
    return _ball.Get();
}

void MeiroBase::Initialize()
{
    if (ActiveObjectSelector* parts = aos())
        parts->SelectObjectByIndex(0);
    // The ball's routine is started on this board, not on the ball.
    if (MeiroBall* meiroBall = ball())
        StartRoutine("BackToStartPos", meiroBall->BackToStartPos());
}

void MeiroBase::Clear()
{
    if (AudioManager* audio = AudioManager::Instance())
        if (MeiroMain* card = main())
            audio->PlaySE(card->ClearSE);
    if (ActiveObjectSelector* parts = aos())
    {
        // The selection must come first, since curObj is then read as the clear picture.
        parts->SelectObjectByIndex(1);
        if (engine::GameObject* picture = parts->curObj.Get())
            if (auto* player = picture->GetComponent<SequencialObjectController>())
                player->PlaySequence(CLEAR_SEQUENCE);
    }
    StartRoutine("StartNextBase", StartNextBase());
}

engine::Routine MeiroBase::StartNextBase()
{
    co_await engine::WaitSeconds(NEXT_BASE_DELAY);
    // By now the card may be gone, in which case no board follows.
    if (MeiroMain* card = main())
        card->ChangeBase();
}
