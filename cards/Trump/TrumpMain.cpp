/*
 * Runs a round of the memory game from deal to finish. SetCard shuffles the faces and hands one to
 * each place; turned cards report through ReversePost, and the second report starts a timer in
 * Update that leads to CheckReversed. That call answers both cards and, on the last pair, starts a
 * wait that ends in Complete. IsCheckingReversed stays up from the second report until
 * EndTryAnimation has counted both reactions.
 */
#include "cards/Trump/TrumpMain.h"

#include "cards/Trump/TrumpCard.h"
#include "cards/Trump/TrumpFront.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "touch/sequence/SequencialObjectController.h"

#include <utility>

ENGINE_DEFINE_TYPE(TrumpMain)

void TrumpMain::Describe(engine::TypeBuilder<TrumpMain>& type)
{
    type.Field("Card", &TrumpMain::Card)
        .Field("Front", &TrumpMain::Front)
        .Field("CompleteSE", &TrumpMain::CompleteSE)
        .Field("SeikaiSE", &TrumpMain::SeikaiSE)
        .Field("MachigaiSE", &TrumpMain::MachigaiSE)
        .Operation("SetCard", &TrumpMain::SetCard)
        .Operation("ShuffleFront", &TrumpMain::ShuffleFront)
        .Operation("CheckReversed", &TrumpMain::CheckReversed)
        .Operation("Complete", &TrumpMain::Complete);
}

namespace
{

TrumpCard* CardOf(const engine::Ref<engine::GameObject>& object)
{
    return object ? object->GetComponent<TrumpCard>() : nullptr;
}

} // namespace

void TrumpMain::Start()
{
    SetCard();
}

void TrumpMain::Update()
{
    if (!isReserved)
        return;
    elapsedTime += engine::Time::deltaTime();
    // With frames of 0.2 seconds the sum goes 0.2, 0.4, 0.6, so the third frame judges. Flag and
    // clock are then cleared for the next try.
    if (elapsedTime > JUDGE_DELAY)
    {
        CheckReversed();
        isReserved = false;
        elapsedTime = 0.0f;
    }
}

void TrumpMain::ShuffleFront()
{
    const int count = static_cast<int>(Front.size());
    for (int i = 0; i < count; ++i)
    {
        // Swapping only with the current or a later index gives every order the same chance. With
        // four faces, index 0 draws from 0 to 3 and index 3 can only draw itself.
        const int j = engine::Random::Range(i, count);
        std::swap(Front[static_cast<std::size_t>(i)], Front[static_cast<std::size_t>(j)]);
    }
}

void TrumpMain::SetCard()
{
    ShuffleFront();
    // The shorter list sets the limit, and a pair with a missing card or face is skipped while the
    // rest are still dealt.
    for (std::size_t i = 0; i < Card.size() && i < Front.size(); ++i)
    {
        TrumpCard* card = CardOf(Card[i]);
        engine::GameObject* face = Front[i].Get();
        if (!card || !face)
            continue;
        face->GetTransform().SetParent(&Card[i]->GetTransform(), false);
        face->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The face is assigned before Initialize, so the card starts its round already holding the
        // new one.
        card->Front = face;
        card->Initialize();
    }
    // The press tint must also cover the faces that have just arrived.
    for (const auto& place : Card)
        if (VyxColorBegin* tint = place ? place->GetComponent<VyxColorBegin>() : nullptr)
            tint->ResetAddChild();
}

void TrumpMain::ReversePost(int id, engine::GameObject& obj)
{
    // ReverseCount doubles as the next free slot: 0 for the first card, 1 for the second, then
    // back to 0. The ids and cards stay stored for CheckReversed to read later.
    const auto slot = static_cast<std::size_t>(ReverseCount);
    if (slot >= reversedId.size())
        return;
    reversedId[slot] = id;
    reversedCard[slot] = &obj;
    ++ReverseCount;
    if (ReverseCount == 2)
    {
        IsCheckingReversed = true;
        isReserved = true;
        ReverseCount = 0;
    }
}

void TrumpMain::CheckReversed()
{
    TrumpCard* first = CardOf(reversedCard[0]);
    TrumpCard* second = CardOf(reversedCard[1]);
    AudioManager* audio = AudioManager::Instance();
    // Set before the cards are told, so that a reaction ending at once is already counted.
    _tryAnimationsLeft = 2;
    if (reversedId[0] != reversedId[1])
    {
        if (first)
            first->Reset();
        if (second)
            second->Reset();
        if (audio)
            audio->PlaySE(MachigaiSE);
        return;
    }
    ++ReversedCount;
    if (first)
        first->SetPair();
    if (second)
        second->SetPair();
    if (audio)
        audio->PlaySE(SeikaiSE);
    if (ReversedCount == PAIRS_TO_COMPLETE)
    {
        // The wait calls Complete only if the second card's player is already playing when the
        // routine starts, so SetPair has to come first.
        TrumpFront* face = second ? second->FrontFace() : nullptr;
        PlayCompleteAnim complete = [this] { Complete(); };
        StartRoutine("CheckSeqPlaying", TrumpFront::CheckSeqPlaying(face ? face->soc() : nullptr, complete));
    }
}

void TrumpMain::EndTryAnimation()
{
    // The first report lowers the count from 2 to 1 and returns; the second reaches 0 and opens
    // the next try.
    if (_tryAnimationsLeft > 0 && --_tryAnimationsLeft > 0)
        return;
    IsCheckingReversed = false;
}

void TrumpMain::Complete()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(CompleteSE);
    for (std::size_t i = 0; i < Card.size() && i < Front.size(); ++i)
        if (TrumpFront* face = Front[i] ? Front[i]->GetComponent<TrumpFront>() : nullptr)
            face->Play(TrumpFront::SEQ_COMPLETE);
    Completed = true;
    // The pair count restarts here, so the next deal again needs six pairs.
    ReversedCount = 0;
}
