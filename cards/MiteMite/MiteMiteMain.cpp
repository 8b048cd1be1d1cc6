/*
 * Runs the rounds of a puzzle game. Decide takes a verdict, changes the level and starts Correct
 * or InCorrect, which wait and then bring the next puzzle through NextPrefab and ChangePrefab.
 * Solving the puzzle at maxLevel leads to ALLCLEAR, whose routine later enters END; that deals the
 * puzzles anew and starts over at level 1. isDecesioning blocks further verdicts while one is
 * being played out.
 */
#include "cards/MiteMite/MiteMiteMain.h"

#include "cards/MiteMite/MiteMiteFinishedAnimeController.h"
#include "cards/MiteMite/MiteMiteObject.h"
#include "cards/MiteMite/MiteMitePositionHolder.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <algorithm>
#include <string>
#include <utility>

ENGINE_DEFINE_TYPE(MiteMiteMain)

void MiteMiteMain::Describe(engine::TypeBuilder<MiteMiteMain>& type)
{
    // Correct, InCorrect and AllClear are started by name alone, so the names given to
    // StartRoutine must match those registered here.
    type.Field("prefabs", &MiteMiteMain::prefabs)
        .Field("lastPrefab", &MiteMiteMain::lastPrefab)
        .Field("positionHolders", &MiteMiteMain::positionHolders)
        .Field("correctSE", &MiteMiteMain::correctSE)
        .Field("inCorrectSE", &MiteMiteMain::inCorrectSE)
        .Field("allClearSE", &MiteMiteMain::allClearSE)
        .Field("maxLevel", &MiteMiteMain::maxLevel)
        .Field("curState", &MiteMiteMain::curState)
        .Field("curIndex", &MiteMiteMain::curIndex)
        .Field("_curLevel", &MiteMiteMain::_curLevel)
        .Field("isDecesioning", &MiteMiteMain::isDecesioning)
        .Operation("ChangeState", &MiteMiteMain::ChangeState)
        .Operation("ChangePrefab", &MiteMiteMain::ChangePrefab)
        .Operation("NextPrefab", &MiteMiteMain::NextPrefab)
        .Operation("Clear", &MiteMiteMain::Clear)
        .Operation("Miss", &MiteMiteMain::Miss)
        .Operation("SetUp", &MiteMiteMain::SetUp)
        .Operation("RetryPrefab", &MiteMiteMain::RetryPrefab)
        .Operation("LevelUp", &MiteMiteMain::LevelUp)
        .Operation("LevelDown", &MiteMiteMain::LevelDown)
        .Operation("Correct", &MiteMiteMain::Correct)
        .Operation("InCorrect", &MiteMiteMain::InCorrect)
        .Operation("AllClear", &MiteMiteMain::AllClear);
}

void MiteMiteMain::Start()
{
    MiteMiteObject::isRotation = false;
    Instance = this;
    NextPrefab();
}

// Stores the raised level too, so later direct reads of _curLevel see at least 1.
int MiteMiteMain::CurLevel()
{
    if (_curLevel <= 0)
        _curLevel = 1;
    return _curLevel;
}

void MiteMiteMain::ChangeState(MiteMiteMiteGameState state)
{
    if (state == curState)
        return;
    // Set before the switch because the cases change the state again: START calls NextPrefab,
    // which ends in WAIT. Set afterwards, it would overwrite that.
    curState = state;
    switch (state)
    {
    case MiteMiteMiteGameState::START:
    case MiteMiteMiteGameState::CLEAR:
        NextPrefab();
        break;
    case MiteMiteMiteGameState::END:
        // Needs curIndex to know which puzzle was played, so it comes before the reset.
        ReorderAfterAllClear();
        // NextPrefab adds one first, so -1 makes the new round begin at index 0.
        curIndex = -1;
        _curLevel = 1;
        isDecesioning = false;
        MiteMiteObject::isRotation = true;
        ChangeState(MiteMiteMiteGameState::START);
        break;
    case MiteMiteMiteGameState::RETRY:
        ChangePrefab(curIndex);
        break;
    case MiteMiteMiteGameState::ALLCLEAR:
        MiteMiteFinishedAnimeController::PlayAnime();
        StartRoutine("AllClear");
        break;
    case MiteMiteMiteGameState::DECISION:
    case MiteMiteMiteGameState::WAIT:
    case MiteMiteMiteGameState::MISS:
    case MiteMiteMiteGameState::CHANGE:
        break;
    }
}

// The puzzle whose turn it was goes last; the others are dealt again in random order.
void MiteMiteMain::ReorderAfterAllClear()
{
    // With A, B, C, D and curIndex 1, B is set aside. If A, C and D draw 0.7, 0.2 and 0.5, the new
    // order is C, D, A, B.
    std::shared_ptr<engine::GameObject> played;
    if (curIndex >= 0 && curIndex < static_cast<int>(prefabs.size()))
    {
        played = prefabs[static_cast<std::size_t>(curIndex)];
        prefabs.erase(prefabs.begin() + curIndex);
    }
    std::vector<std::pair<float, std::shared_ptr<engine::GameObject>>> keyed;
    for (std::shared_ptr<engine::GameObject>& prefab : prefabs)
        keyed.emplace_back(engine::Random::Value(), std::move(prefab));
    // Compares the random keys alone; equal keys keep their old order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    prefabs.clear();
    for (auto& [key, prefab] : keyed)
        prefabs.push_back(std::move(prefab));
    if (played)
        prefabs.push_back(std::move(played));
}

void MiteMiteMain::NextPrefab()
{
    curIndex += 1;
    // An index equal to the size passes here and is turned into 0 by ChangePrefab: with five
    // puzzles, 4 becomes 5 and then 0.
    if (curIndex > static_cast<int>(prefabs.size()))
        curIndex = 0;
    ChangePrefab(curIndex);
}

void MiteMiteMain::ChangePrefab(int index)
{
    const int count = static_cast<int>(prefabs.size());
    // An index outside the list falls back to the first puzzle as a wrapped one does.
    const int used = curIndex < count && index >= 0 && index < count ? index : 0;
    if (curPrefab)
        engine::Destroy(*curPrefab.Get());
    // Emptied so that a missing template leaves no reference to the destroyed puzzle.
    curPrefab = nullptr;
    // At maxLevel the last puzzle replaces the one whose turn it is; it also stands in when the
    // list is empty.
    const std::shared_ptr<engine::GameObject>& source =
        _curLevel == maxLevel ? lastPrefab : (used < count ? prefabs[static_cast<std::size_t>(used)] : lastPrefab);
    if (source)
        curPrefab = &engine::Instantiate(*source);
    else
        engine::Log::Warning(GetGameObject().Path() + ": no puzzle template for level " + std::to_string(_curLevel));
    // Stores the index really used, so the next step counts on from there, also after the last
    // puzzle.
    curIndex = used;
    ChangeState(MiteMiteMiteGameState::WAIT);
}

// Judges by the object's own isCorrect flag; a null object gives no verdict.
void MiteMiteMain::Decesion(MiteMiteObject* miteObj)
{
    if (miteObj)
        Decide(miteObj->isCorrect);
}

void MiteMiteMain::Clear()
{
    Decide(true);
}

void MiteMiteMain::Miss()
{
    Decide(false);
}

void MiteMiteMain::Decide(bool correct)
{
    // The state is tested as well as the flag, because Correct drops the flag after its own wait,
    // when the all-clear may still be running.
    if (curState == MiteMiteMiteGameState::ALLCLEAR || isDecesioning)
        return;
    isDecesioning = true;
    ChangeState(MiteMiteMiteGameState::DECISION);
    if (correct)
    {
        // Raised before the routine starts, because Correct reads the new level: with maxLevel 10,
        // solving level 10 gives 11, the all-clear.
        _curLevel += 1;
        StartRoutine("Correct");
        return;
    }
    // A miss costs one level, but level 1 stays 1.
    LevelDown();
    StartRoutine("InCorrect");
}

engine::Routine MiteMiteMain::Correct()
{
    // Settled before the wait, since the level can change while the routine sleeps.
    const bool allClear = _curLevel == maxLevel + 1;
    // Starts the animation and the AllClear routine at once, so the sound below plays along with
    // them.
    if (allClear)
        ChangeState(MiteMiteMiteGameState::ALLCLEAR);
    PlayOnce(allClear ? allClearSE : correctSE);
    co_await engine::WaitSeconds{DECISION_SECONDS};
    if (!allClear)
        NextPrefab();
    // Released after the next puzzle is in place, so the old one cannot be judged twice.
    isDecesioning = false;
}

engine::Routine MiteMiteMain::InCorrect()
{
    PlayOnce(inCorrectSE);
    co_await engine::WaitSeconds{DECISION_SECONDS};
    if (_curLevel == maxLevel + 1)
        ChangeState(MiteMiteMiteGameState::ALLCLEAR);
    else
        NextPrefab();
    isDecesioning = false;
}

engine::Routine MiteMiteMain::AllClear()
{
    co_await engine::WaitSeconds{ALL_CLEAR_SECONDS};
    ChangeState(MiteMiteMiteGameState::END);
}

// Resets the round as END does, but keeps the puzzle order and shows nothing; the next NextPrefab
// brings index 0.
void MiteMiteMain::SetUp()
{
    isDecesioning = false;
    curIndex = -1;
    _curLevel = 1;
    MiteMiteObject::isRotation = true;
}

void MiteMiteMain::RetryPrefab()
{
    // Replaces the current puzzle with a fresh copy at the same level.
    ChangePrefab(curIndex);
}

void MiteMiteMain::LevelUp()
{
    _curLevel += 1;
}

void MiteMiteMain::LevelDown()
{
    if (_curLevel > 1)
        _curLevel -= 1;
}

void MiteMiteMain::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    // Without an audio manager or a clip the game goes on silently.
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}
