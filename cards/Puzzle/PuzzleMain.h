#pragma once

#include "cards/Puzzle/PuzzleSet.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The puzzle card: one set in play at a time; a completed set waits, then the next one in the list takes over.
class PuzzleMain : public engine::Behaviour
{
    ENGINE_TYPE(PuzzleMain, engine::Behaviour)
public:
    std::vector<engine::Ref<PuzzleSet>> puzzleSetList;
    engine::Ref<PuzzleSet> curPuzzleSet;
    int curPuzzleSetIndex = 0;
    std::shared_ptr<engine::AudioClip> finishSE;
    float finishDurationDef = 5.0f; // seconds from completion to the next set
    float finishDuration = 0.0f;    // above 0 only while a completed set waits
    float elapsedTime = 0.0f;
    engine::Ref<engine::GameObject> resetPanel;

    void NextPuzzle();
    void PuuzleComplete();

protected:
    void Start() override;
    void Update() override;
};
