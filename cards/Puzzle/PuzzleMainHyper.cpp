#include "cards/Puzzle/PuzzleMainHyper.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(PuzzleMainHyper)

void PuzzleMainHyper::Describe(engine::TypeBuilder<PuzzleMainHyper>& type)
{
    type.Field("puzzleSetList", &PuzzleMainHyper::puzzleSetList)
        .Field("curPuzzleSetIndex", &PuzzleMainHyper::curPuzzleSetIndex)
        .Field("finishSE", &PuzzleMainHyper::finishSE)
        .Field("inCorrectSE", &PuzzleMainHyper::inCorrectSE)
        .Field("finishDurationDef", &PuzzleMainHyper::finishDurationDef)
        .Field("finishDuration", &PuzzleMainHyper::finishDuration)
        .Field("elapsedTime", &PuzzleMainHyper::elapsedTime)
        .Field("resetPanel", &PuzzleMainHyper::resetPanel)
        .Operation("NextPuzzle", &PuzzleMainHyper::NextPuzzle)
        .Operation("PuuzleComplete", &PuzzleMainHyper::PuuzleComplete);
}

void PuzzleMainHyper::Start()
{
    const int count = static_cast<int>(puzzleSetList.size());
    if (curPuzzleSetIndex < 0 || curPuzzleSetIndex >= count)
    {
        // A scene naming a set that is not there would otherwise read past the list.
        engine::Log::Error("PuzzleMainHyper: no puzzle set at index " + std::to_string(curPuzzleSetIndex) + " of " +
                           std::to_string(count) + "; starting the first");
        curPuzzleSetIndex = 0;
    }
    if (count > 0)
    {
        curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
        if (PuzzleSetHyper* set = curPuzzleSet.Get())
            set->Setup();
    }
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
}

void PuzzleMainHyper::Update()
{
    if (finishDuration <= 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > finishDuration)
        NextPuzzle();
}

void PuzzleMainHyper::PuuzleComplete()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(finishSE);
    finishDuration = finishDurationDef;
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(true);
}

void PuzzleMainHyper::NextPuzzle()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
    finishDuration = 0.0f;
    elapsedTime = 0.0f;
    if (puzzleSetList.empty())
        return;
    if (PuzzleSetHyper* set = curPuzzleSet.Get())
        set->GetGameObject().SetActive(false);
    curPuzzleSetIndex = (curPuzzleSetIndex + 1) % static_cast<int>(puzzleSetList.size());
    curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
    if (PuzzleSetHyper* set = curPuzzleSet.Get())
    {
        set->GetGameObject().SetActive(true);
        set->Setup();
    }
}
