#pragma once

#include "cards/Puzzle/PuzzleSetHyper.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The hyper puzzle card: one board in play at a time; a board matched on one picture waits, then the next one in
// the list takes over.
class PuzzleMainHyper : public engine::Behaviour
{
    ENGINE_TYPE(PuzzleMainHyper, engine::Behaviour)
public:
    std::vector<engine::Ref<PuzzleSetHyper>> puzzleSetList;
    engine::Ref<PuzzleSetHyper> curPuzzleSet;
    int curPuzzleSetIndex = 0;
    std::shared_ptr<engine::AudioClip> finishSE;
    std::shared_ptr<engine::AudioClip> inCorrectSE; // a finished board of mixed pictures
    float finishDurationDef = 5.0f;                 // seconds from completion to the next set
    float finishDuration = 0.0f;                    // above 0 only while a completed set waits
    float elapsedTime = 0.0f;
    engine::Ref<engine::GameObject> resetPanel;

    void NextPuzzle();
    void PuuzleComplete();

protected:
    void Start() override;
    void Update() override;
};
