/*
 * Counts a sheep's tufts down to none and then restores the full fleece. A tuft that is cut
 * reports to Cut(), which drops it from existWoolList and keeps the clipping sound going. Once
 * that list is empty, ChangeState() parks the clippers and starts Finish(), which sneezes, waits
 * and moves on to RESET. Reset() refills the list and returns to CUTTING, so the cycle can repeat.
 * Update() looks after the sound alone, through handle and elapsedTime, which it shares with
 * Cut().
 */
#include "cards/Sheep/SheepMain.h"

#include "cards/Sheep/SheepHead.h"
#include "cards/Sheep/SheepWool.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxElement.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(SheepMain)

void SheepMain::Describe(engine::TypeBuilder<SheepMain>& type)
{
    type.Field("state", &SheepMain::state)
        .Field("head", &SheepMain::head)
        .Field("woolList", &SheepMain::woolList)
        .Field("touchArea", &SheepMain::touchArea)
        .Field("cutterBody", &SheepMain::cutterBody)
        .Field("cutSE", &SheepMain::cutSE)
        .Field("cutSE_fin", &SheepMain::cutSE_fin)
        .Field("resetSE", &SheepMain::resetSE)
        .Field("cutSE_dur", &SheepMain::cutSE_dur)
        .Operation("Reset", &SheepMain::Reset)
        .Operation("CheckWool", &SheepMain::CheckWool);
}

void SheepMain::Start()
{
    if (!head)
        engine::Log::Warning(GetGameObject().Path() + ": SheepMain has no head");
    if (!touchArea)
        engine::Log::Warning(GetGameObject().Path() + ": SheepMain has no touch area");
    existWoolList = woolList;
    state = SheepState::CUTTING;
    // A listener has to be set by now to hear the first CUTTING.
    if (OnChangeState)
        OnChangeState(state);
}

void SheepMain::Update()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->IsPlayingSE(handle))
        return;
    if (elapsedTime > cutSE_dur)
    {
        // The finishing sound takes over the loop's channel.
        handle = audio->PlayManageSE(cutSE_fin, handle);
        // Far below zero, so the duration test above stays false while the finishing sound plays,
        // and Cut() can tell from the sign that the loop is over.
        elapsedTime = FINISHING_MARK;
    }
    if (audio->IsPlayingSE(handle))
        elapsedTime += engine::Time::deltaTime();
}

void SheepMain::Cut(SheepWool& wool)
{
    const auto found = std::find(existWoolList.begin(), existWoolList.end(), &wool);
    if (found != existWoolList.end())
        existWoolList.erase(found);
    // Cuts made while the loop runs neither restart nor extend it: with cutSE_dur at 0.2, cuts at
    // 0 s and 0.1 s share one loop, ended by the first Update() past 0.2 s. A cut during the
    // finishing sound starts the loop anew.
    if (AudioManager* audio = AudioManager::Instance(); audio && (!audio->IsPlayingSE(handle) || elapsedTime < 0.0f))
    {
        handle = audio->PlayManageSE(cutSE, handle, AudioPlayOption::Loop());
        elapsedTime = 0.0f;
    }
    CheckWool();
}

void SheepMain::CheckWool()
{
    if (existWoolList.empty())
        ChangeState(SheepState::COMPLETE);
}

void SheepMain::ChangeState(SheepState s)
{
    state = s;
    if (s == SheepState::RESET)
    {
        // Reset() itself calls ChangeState(CUTTING), so state is already CUTTING when control
        // comes back here.
        Reset();
    }
    else if (s == SheepState::COMPLETE)
    {
        if (touchArea)
            touchArea->SetEnabled(false);
        if (engine::Rigidbody2D* body = cutterBody.Get())
        {
            body->SetVelocity(glm::vec2(0.0f));
            body->SetPosition(CUTTER_AWAY);
        }
        StartRoutine(FINISH_ROUTINE, Finish());
    }
    if (OnChangeState)
        OnChangeState(state);
}

engine::Routine SheepMain::Finish()
{
    // A missing head skips the sneeze but not the waits: the wool returns 3 seconds after the last
    // cut either way.
    co_await engine::WaitSeconds{SNEEZE_DELAY};
    if (SheepHead* sheepHead = head.Get())
        sheepHead->Sneeze();
    co_await engine::WaitSeconds{RESET_DELAY};
    ChangeState(SheepState::RESET);
}

void SheepMain::Reset()
{
    existWoolList = woolList;
    for (const engine::Ref<SheepWool>& wool : woolList)
        if (SheepWool* tuft = wool.Get())
            tuft->Setup();
    if (SheepHead* sheepHead = head.Get())
        sheepHead->Reset();
    if (touchArea)
        touchArea->SetEnabled(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(resetSE);
    // Comes last because the clippers cut only in CUTTING: on the way from RESET, no tuft can be
    // clipped before all are back.
    ChangeState(SheepState::CUTTING);
}
