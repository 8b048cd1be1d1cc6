/*
 * Steps through the list of pictures. When a set reports itself complete, PuuzleComplete plays the
 * sound, shows the reset panel and arms a countdown, which Update runs until NextPuzzle swaps the
 * pictures. finishDuration doubles as the armed flag, and NextPuzzle clears it together with
 * elapsedTime so the next wait starts from zero.
 */
#include "cards/AnimalPuzzle/AnimalPuzzleMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(AnimalPuzzleMain)

void AnimalPuzzleMain::Describe(engine::TypeBuilder<AnimalPuzzleMain>& type)
{
    type.Field("puzzleSetList", &AnimalPuzzleMain::puzzleSetList)
        .Field("curPuzzleSetIndex", &AnimalPuzzleMain::curPuzzleSetIndex)
        .Field("finishSE", &AnimalPuzzleMain::finishSE)
        .Field("finishDurationDef", &AnimalPuzzleMain::finishDurationDef)
        .Field("finishDuration", &AnimalPuzzleMain::finishDuration)
        .Field("elapsedTime", &AnimalPuzzleMain::elapsedTime)
        .Field("resetPanel", &AnimalPuzzleMain::resetPanel)
        .Operation("NextPuzzle", &AnimalPuzzleMain::NextPuzzle)
        .Operation("PuuzleComplete", &AnimalPuzzleMain::PuuzleComplete);
}

void AnimalPuzzleMain::Start()
{
    const int count = static_cast<int>(puzzleSetList.size());
    if (curPuzzleSetIndex < 0 || curPuzzleSetIndex >= count)
    {
        // Reading past the list would crash the card; the first picture is the sane start.
        engine::Log::Error("AnimalPuzzleMain: no picture at index " + std::to_string(curPuzzleSetIndex) + " of " +
                           std::to_string(count));
        // An empty list also lands here, since 0 >= 0; the count check below then leaves no
        // current picture.
        curPuzzleSetIndex = 0;
    }
    if (count > 0)
    {
        curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
        if (AnimalPuzzleSet* set = curPuzzleSet.Get())
            set->Setup();
    }
    ShowResetPanel(false);
}

void AnimalPuzzleMain::Update()
{
    // Zero or less means no wait is running, so a finishDurationDef of 0 leaves the finished
    // picture up until something else calls NextPuzzle.
    if (finishDuration <= 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > finishDuration)
        NextPuzzle();
}

void AnimalPuzzleMain::PuuzleComplete()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(finishSE);
    finishDuration = finishDurationDef;
    ShowResetPanel(true);
}

void AnimalPuzzleMain::NextPuzzle()
{
    ShowResetPanel(false);
    // Cleared before the early returns; otherwise, with no picture to show, Update would call
    // NextPuzzle again on the following frames.
    finishDuration = 0.0f;
    elapsedTime = 0.0f;
    if (puzzleSetList.empty())
        return;
    if (AnimalPuzzleSet* set = curPuzzleSet.Get())
        set->GetGameObject().SetActive(false);
    // With three pictures, index 2 gives (2 + 1) % 3 = 0. A list of one picks the same set, which
    // is switched off and on and laid out afresh.
    curPuzzleSetIndex = (curPuzzleSetIndex + 1) % static_cast<int>(puzzleSetList.size());
    curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
    AnimalPuzzleSet* next = curPuzzleSet.Get();
    if (!next)
        return;
    // Activation runs the pieces' creation calls first, so they take their places before Setup scatters them.
    next->GetGameObject().SetActive(true);
    next->Setup();
}

void AnimalPuzzleMain::ShowResetPanel(bool shown)
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(shown);
}
