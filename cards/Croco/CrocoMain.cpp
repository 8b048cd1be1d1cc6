/*
 * Runs the round of tooth brushing through the shared state field. A tap in Fresh opens the mouth
 * and starts CreateVirus, which shows the germs in shuffled order. Germs then set Washing and call
 * CheackWashedVirusCount after each scrub, and enough clean ones bring WashAllVirus, which lets
 * the cup start the gargle. InitAllVirus clears the round's germs so that the next tap starts from
 * nothing.
 */
#include "cards/Croco/CrocoMain.h"

#include "cards/Croco/CrocoBody.h"
#include "cards/Croco/CrocoBrush.h"
#include "cards/Croco/CrocoEye.h"
#include "cards/Croco/CrocoVirus.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <string>
#include <utility>

ENGINE_DEFINE_TYPE(CrocoMain)

void CrocoMain::Describe(engine::TypeBuilder<CrocoMain>& type)
{
    type.Field("state", &CrocoMain::state)
        .Field("Eye", &CrocoMain::Eye)
        .Field("virus", &CrocoMain::virus)
        .Operation("ShuffleVirus", &CrocoMain::ShuffleVirus)
        .Operation("CheackWashedVirusCount", &CrocoMain::CheackWashedVirusCount)
        .Operation("InitAllVirus", &CrocoMain::InitAllVirus)
        .Operation("HideEye", &CrocoMain::HideEye)
        .Operation("ChangeToUgaiState", &CrocoMain::ChangeToUgaiState);
}

CrocoBody* CrocoMain::body()
{
    if (!_body)
        _body = engine::FindObjectOfType<CrocoBody>();
    return _body.Get();
}

CrocoEye* CrocoMain::eye() const
{
    return Eye ? Eye->GetComponent<CrocoEye>() : nullptr;
}

void CrocoMain::Start()
{
    // Replaces any state loaded through the described field, since a tap starts a round only from
    // Fresh.
    state = CrocoState::Fresh;
    for (const auto& germ : virus)
        if (germ)
            germ->SetActive(false);
}

void CrocoMain::OnTouchBegan(engine::PointerEventData&)
{
    if (state != CrocoState::Fresh)
        return;
    state = CrocoState::HaveVirus;
    if (CrocoBody* croco = body())
        croco->OpenMouth();
    if (Eye)
    {
        Eye->SetActive(true);
        if (CrocoEye* eyes = eye())
            eyes->ChangeEye(CrocoEye::WORRIED);
    }
    ShuffleVirus();
    StartRoutine("CreateVirus", CreateVirus());
    // Scrub ignores a brush that is not washable, so one already lying on the teeth cleans nothing
    // until it is touched again.
    if (CrocoBrush* brush = CrocoBrush::Instance())
        brush->IsWashable = false;
}

void CrocoMain::ShuffleVirus()
{
    const int count = static_cast<int>(virus.size());
    // Slot i trades places with one drawn from the slots not yet settled, possibly itself, so no
    // germ is lost or repeated.
    for (int i = 0; i < count; ++i)
    {
        const int j = engine::Random::Range(i, count);
        std::swap(virus[static_cast<std::size_t>(i)], virus[static_cast<std::size_t>(j)]);
    }
}

engine::Routine CrocoMain::CreateVirus()
{
    // The state is checked after each wait: once a scrub has set Washing, the remaining germs stay
    // hidden and never enter the count.
    for (std::size_t i = 0; i < virus.size() && state != CrocoState::Washing; ++i)
    {
        if (engine::GameObject* germ = virus[i].Get())
        {
            germ->SetActive(true);
            if (CrocoVirus* shown = germ->GetComponent<CrocoVirus>())
            {
                shown->Birth();
                shownVirus.emplace_back(shown);
            }
        }
        // An empty slot takes its 0.2 seconds too.
        co_await engine::WaitSeconds(VIRUS_INTERVAL);
    }
}

void CrocoMain::CheackWashedVirusCount()
{
    const int shown = static_cast<int>(shownVirus.size());
    engine::Log::Info("CrocoMain: " + std::to_string(shown) + " germs shown");
    // Avoids dividing by zero below.
    if (shown == 0)
        return;
    int washed = 0;
    // A germ that no longer exists still counts as shown, but not as washed.
    for (const auto& germ : shownVirus)
        washed += germ && germ->IsWashed;
    // With five germs shown, two washed make 40 percent and change nothing, three make 60 and
    // relieve the eyes, and four make 80, which ends the washing.
    const float percent = static_cast<float>(washed) / static_cast<float>(shown) * 100.0f;
    CrocoEye* eyes = eye();
    if (percent >= RELIEVED_PERCENT && percent < CLEAN_PERCENT)
    {
        if (eyes)
            eyes->ChangeEye(CrocoEye::RELIEVED);
    }
    else if (percent >= CLEAN_PERCENT)
    {
        if (eyes)
            eyes->ChangeEye(CrocoEye::HAPPY);
        state = CrocoState::WashAllVirus;
    }
}

void CrocoMain::InitAllVirus()
{
    for (const auto& germ : shownVirus)
        if (CrocoVirus* shown = germ.Get())
        {
            shown->Initialize();
            shown->GetGameObject().SetActive(false);
            shown->IsWashed = false;
        }
    // Without this, germs of the finished round would count towards the next percentage.
    shownVirus.clear();
}

void CrocoMain::HideEye()
{
    if (Eye)
        Eye->SetActive(false);
}

// Makes the same switch as the first steps of CrocoBody::Ugai, without its sounds and animations.
void CrocoMain::ChangeToUgaiState()
{
    state = CrocoState::Ugai;
    InitAllVirus();
    HideEye();
}
