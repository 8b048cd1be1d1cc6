/*
 * Drives one card of a matching game: it shows its back or face through a selector and reports
 * each turn to TrumpMain. A touch leads to Reverse, which passes the card's id to the game.
 * SetPair and Reset are the two outcomes: each plays an animation on the face, waits for it, and
 * then calls EndTryAnimation. IsReversed spans the whole turn and makes further touches only play
 * a sound.
 */
#include "cards/Trump/TrumpCard.h"

#include "cards/Trump/TrumpFront.h"
#include "cards/Trump/TrumpMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(TrumpCard)

void TrumpCard::Describe(engine::TypeBuilder<TrumpCard>& type)
{
    type.Field("id", &TrumpCard::id)
        .Field("Front", &TrumpCard::Front)
        .Field("TurnSE", &TrumpCard::TurnSE)
        .Field("IsReversed", &TrumpCard::IsReversed)
        .Operation("Initialize", &TrumpCard::Initialize)
        .Operation("Reverse", &TrumpCard::Reverse)
        .Operation("SetPair", &TrumpCard::SetPair)
        .Operation("Reset", &TrumpCard::Reset);
}

ActiveObjectSelector* TrumpCard::aos()
{
    // Looked up on first use and kept; a failed lookup is tried again on the next call, so callers
    // must accept null.
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

TrumpMain* TrumpCard::main()
{
    if (!_main)
        _main = engine::FindObjectOfType<TrumpMain>();
    return _main.Get();
}

TrumpFront* TrumpCard::FrontFace() const
{
    engine::GameObject* face = Front.Get();
    return face ? face->GetComponent<TrumpFront>() : nullptr;
}

void TrumpCard::Initialize()
{
    engine::GameObject* face = Front.Get();
    if (ActiveObjectSelector* selector = aos())
    {
        // The array may be too short to hold the face, so it grows before the slot is written.
        if (selector->objArray.size() <= SLOT_FACE)
            selector->objArray.resize(SLOT_FACE + 1);
        selector->objArray[SLOT_FACE] = face;
        selector->SelectObjectByIndex(SLOT_BACK);
    }
    if (face)
        face->SetActive(false);
    TrumpFront* front = FrontFace();
    if (front)
        front->Play(TrumpFront::SEQ_DEFAULT);
    IsReversed = false;
    // The id comes from the face, so Front must be set before this runs; without a TrumpFront it
    // is 0.
    id = front ? front->id : 0;
}

void TrumpCard::Reverse()
{
    // The flag and the face are set before the game is told, so ReversePost finds the card already
    // turned.
    IsReversed = true;
    if (ActiveObjectSelector* selector = aos())
        selector->SelectObjectByIndex(SLOT_FACE);
    if (TrumpMain* game = main())
        game->ReversePost(id, GetGameObject());
}

void TrumpCard::WaitForFace(ResetCard then)
{
    TrumpFront* front = FrontFace();
    StartRoutine("CheckSeqPlaying", TrumpFront::CheckSeqPlaying(front ? front->soc() : nullptr, std::move(then)));
}

void TrumpCard::SetPair()
{
    // The flag is never cleared on this path, so a matched card stays face up until Initialize or
    // Reset.
    IsReversed = true;
    if (TrumpFront* front = FrontFace())
        front->Play(TrumpFront::SEQ_HAPPY);
    WaitForFace(
        [this]
        {
            if (TrumpMain* game = main())
                game->EndTryAnimation();
        });
}

void TrumpCard::Reset()
{
    if (TrumpFront* front = FrontFace())
        front->Play(TrumpFront::SEQ_SAD);
    WaitForFace(
        [this]
        {
            // The back returns only after the sad animation, and the face is looked up again
            // because time has passed since Reset began. IsReversed is cleared before the game is
            // told, so the card can be turned again by then.
            if (ActiveObjectSelector* selector = aos())
                selector->SelectObjectByIndex(SLOT_BACK);
            if (TrumpFront* front = FrontFace())
                front->Play(TrumpFront::SEQ_DEFAULT);
            IsReversed = false;
            if (TrumpMain* game = main())
                game->EndTryAnimation();
        });
}

void TrumpCard::OnTouchBegan(engine::PointerEventData&)
{
    TrumpMain* game = main();
    AudioManager* audio = AudioManager::Instance();
    // A card already face up, or a game still checking, answers with the general sound and does
    // not turn.
    if (IsReversed || (game && game->IsCheckingReversed))
    {
        if (audio)
            audio->PlayGeneralSE();
    }
    else
    {
        Reverse();
        if (audio)
            audio->PlaySE(TurnSE);
    }
    // Read after the turn, so it sees what ReversePost did in this same touch. On a completed
    // game, a touch on any card, even a face-up one, calls SetCard.
    if (game && game->Completed)
    {
        game->SetCard();
        game->Completed = false;
    }
}
