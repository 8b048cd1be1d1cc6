#include "cards/Puzzle/PuzzleMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(PuzzleMain)

void PuzzleMain::Describe(engine::TypeBuilder<PuzzleMain>& type)
{
    type.Field("puzzleSetList", &PuzzleMain::puzzleSetList)
        .Field("curPuzzleSetIndex", &PuzzleMain::curPuzzleSetIndex)
        .Field("finishSE", &PuzzleMain::finishSE)
        .Field("finishDurationDef", &PuzzleMain::finishDurationDef)
        .Field("finishDuration", &PuzzleMain::finishDuration)
        .Field("elapsedTime", &PuzzleMain::elapsedTime)
        .Field("resetPanel", &PuzzleMain::resetPanel)
        .Operation("NextPuzzle", &PuzzleMain::NextPuzzle)
        .Operation("PuuzleComplete", &PuzzleMain::PuuzleComplete);
}

void PuzzleMain::Start()
{
    const int count = static_cast<int>(puzzleSetList.size());
    if (curPuzzleSetIndex < 0 || curPuzzleSetIndex >= count)
    {
        // A scene naming a set that is not there would otherwise read past the list.
        engine::Log::Error("PuzzleMain: no puzzle set at index " + std::to_string(curPuzzleSetIndex) + " of " +
                           std::to_string(count) + "; starting the first");
        curPuzzleSetIndex = 0;
    }
    if (count > 0)
    {
        curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
        if (PuzzleSet* set = curPuzzleSet.Get())
            set->Setup();
    }
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
}

void PuzzleMain::Update()
{
    if (finishDuration <= 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > finishDuration)
        NextPuzzle();
}

void PuzzleMain::PuuzleComplete()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(finishSE);
    finishDuration = finishDurationDef;
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(true);
}

void PuzzleMain::NextPuzzle()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
    finishDuration = 0.0f;
    elapsedTime = 0.0f;
    if (puzzleSetList.empty())
        return;
    if (PuzzleSet* set = curPuzzleSet.Get())
        set->GetGameObject().SetActive(false);
    curPuzzleSetIndex = (curPuzzleSetIndex + 1) % static_cast<int>(puzzleSetList.size());
    curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
    if (PuzzleSet* set = curPuzzleSet.Get())
    {
        set->GetGameObject().SetActive(true);
        set->Setup();
    }
}
