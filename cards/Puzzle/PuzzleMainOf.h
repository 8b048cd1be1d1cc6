#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The puzzle card over sets of one edition: one set in play at a time; a completed set waits, then the next one
// in the list takes over. Both editions are instantiated in PuzzleMainOf.cpp.
template <typename Set>
class PuzzleMainOf : public engine::Behaviour
{
public:
    std::vector<engine::Ref<Set>> puzzleSetList;
    engine::Ref<Set> curPuzzleSet;
    int curPuzzleSetIndex = 0;
    std::shared_ptr<engine::AudioClip> finishSE;
    float finishDurationDef = 5.0f; // seconds from completion to the next set
    float finishDuration = 0.0f;    // above 0 only while a completed set waits
    float elapsedTime = 0.0f;
    engine::Ref<engine::GameObject> resetPanel;

    void NextPuzzle();
    void PuuzleComplete();

    // The fields and operations of an edition's class, with its own fields described after finishSE.
    template <typename Main, typename EditionFields>
    static void DescribeAs(engine::TypeBuilder<Main>& type, EditionFields editionFields)
    {
        type.Field("puzzleSetList", &Main::puzzleSetList)
            .Field("curPuzzleSetIndex", &Main::curPuzzleSetIndex)
            .Field("finishSE", &Main::finishSE);
        editionFields(type);
        type.Field("finishDurationDef", &Main::finishDurationDef)
            .Field("finishDuration", &Main::finishDuration)
            .Field("elapsedTime", &Main::elapsedTime)
            .Field("resetPanel", &Main::resetPanel)
            .Operation("NextPuzzle", &Main::NextPuzzle)
            .Operation("PuuzleComplete", &Main::PuuzleComplete);
    }

protected:
    void Start() override;
    void Update() override;
};
