#pragma once

#include "cards/AnimalPuzzle/AnimalPuzzleSet.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The animal jigsaw: one picture in play; a finished picture waits under the reset panel, then the next one in the
// list (after the last, the first) is laid out.
class AnimalPuzzleMain : public engine::Behaviour
{
    ENGINE_TYPE(AnimalPuzzleMain, engine::Behaviour)
public:
    std::vector<engine::Ref<AnimalPuzzleSet>> puzzleSetList;
    engine::Ref<AnimalPuzzleSet> curPuzzleSet;
    int curPuzzleSetIndex = 0;
    std::shared_ptr<engine::AudioClip> finishSE;
    float finishDurationDef = 5.0f; // seconds from completion to the next picture
    float finishDuration = 0.0f;    // above 0 only while a finished picture waits
    float elapsedTime = 0.0f;
    engine::Ref<engine::GameObject> resetPanel;

    void NextPuzzle();
    void PuuzleComplete();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowResetPanel(bool shown);
};
