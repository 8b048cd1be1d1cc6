/*
 * Runs the cycle of puzzle sets on a card. Start sets up the chosen board, PuuzleComplete starts
 * the wait and shows the reset panel, and Update counts the time until NextPuzzle swaps in the
 * following board. A finishDuration above 0 is what marks the wait, so NextPuzzle clears it
 * together with the elapsed time.
 */
#include "cards/Puzzle/PuzzleMainOf.h"

#include "cards/Puzzle/PuzzleSet.h"
#include "cards/Puzzle/PuzzleSetHyper.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

template <typename Set>
void PuzzleMainOf<Set>::Start()
{
    const int count = static_cast<int>(puzzleSetList.size());
    if (curPuzzleSetIndex < 0 || curPuzzleSetIndex >= count)
    {
        // A scene naming a set that is not there would otherwise read past the list.
        engine::Log::Error(Type().name + ": no puzzle set at index " + std::to_string(curPuzzleSetIndex) + " of " +
                           std::to_string(count) + "; starting the first");
        curPuzzleSetIndex = 0;
    }
    // An empty list also ends up at index 0, so the count has to be checked before indexing.
    if (count > 0)
    {
        curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
        if (Set* set = curPuzzleSet.Get())
            set->Setup();
    }
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
}

template <typename Set>
void PuzzleMainOf<Set>::Update()
{
    if (finishDuration <= 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > finishDuration)
        NextPuzzle();
}

template <typename Set>
void PuzzleMainOf<Set>::PuuzleComplete()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(finishSE);
    // With a finishDurationDef of 0 or less, Update never counts, and only a direct call of
    // NextPuzzle moves on.
    finishDuration = finishDurationDef;
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(true);
}

template <typename Set>
void PuzzleMainOf<Set>::NextPuzzle()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
    finishDuration = 0.0f;
    elapsedTime = 0.0f;
    if (puzzleSetList.empty())
        return;
    if (Set* set = curPuzzleSet.Get())
        set->GetGameObject().SetActive(false);
    // Wraps round at the end: index 2 of 3 sets is followed by 0. A lone set follows itself and is
    // simply set up again.
    curPuzzleSetIndex = (curPuzzleSetIndex + 1) % static_cast<int>(puzzleSetList.size());
    curPuzzleSet = puzzleSetList[static_cast<std::size_t>(curPuzzleSetIndex)];
    if (Set* set = curPuzzleSet.Get())
    {
        set->GetGameObject().SetActive(true);
        set->Setup();
    }
}

// The member templates are defined in this source file, so each edition must be instantiated here
// to link.
template class PuzzleMainOf<PuzzleSet>;
template class PuzzleMainOf<PuzzleSetHyper>;
