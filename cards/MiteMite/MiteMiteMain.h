#pragma once

#include "cards/MiteMite/MiteMiteMiteGameState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <vector>

class MiteMiteObject;
class MiteMitePositionHolder;

namespace engine
{
struct AudioClip;
}

// Spot the same: each puzzle shows an example and, among as many decoys as the level, the one object that matches
// it. A right tap raises the level, a wrong one lowers it; a right tap at the last level clears the game.
class MiteMiteMain : public engine::Behaviour
{
    ENGINE_TYPE(MiteMiteMain, engine::Behaviour)
public:
    static constexpr float DECISION_SECONDS = 0.5f; // taps wait this long after a decision
    static constexpr float ALL_CLEAR_SECONDS = 3.5f;

    static inline engine::Ref<MiteMiteMain> Instance; // the live controller, from its first frame

    std::vector<std::shared_ptr<engine::GameObject>> prefabs;         // the ordinary puzzles, in play order
    std::shared_ptr<engine::GameObject> lastPrefab;                   // the puzzle of the last level
    std::vector<engine::Ref<MiteMitePositionHolder>> positionHolders; // one per level
    std::shared_ptr<engine::AudioClip> correctSE;
    std::shared_ptr<engine::AudioClip> inCorrectSE;
    std::shared_ptr<engine::AudioClip> allClearSE;
    int maxLevel = 8;
    MiteMiteMiteGameState curState = MiteMiteMiteGameState::START;
    engine::Ref<engine::GameObject> curPrefab;
    int curIndex = -1;
    int _curLevel = 1;
    bool isDecesioning = false;

    int CurLevel(); // a stored level of 0 or less is read, and kept, as 1

    void ChangeState(MiteMiteMiteGameState state);
    void ChangePrefab(int index);
    void NextPrefab();
    void Decesion(MiteMiteObject* miteObj);
    void Clear();
    void Miss();
    void SetUp();
    void RetryPrefab();
    void LevelUp();
    void LevelDown();

    engine::Routine Correct();
    engine::Routine InCorrect();
    engine::Routine AllClear();

protected:
    void Start() override;

private:
    void Decide(bool correct);
    void ReorderAfterAllClear();
    static void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};
