/*
 * Runs the game as a small state machine: Update polls the current state, ChangeState performs
 * what a state does on entry, and two routines carry the timed scenes and end by changing state
 * themselves. The path is Ready, Shuffle, Play, then back to Ready directly or through BadResult.
 * Eggs report a tap by writing openNum and answerFlag here, and UpdatePlay then judges it. cupList
 * keeps its order while eggs trade places, so index 0 stays the correct egg wherever it lies.
 */
#include "cards/ShuffleCup/ShuffleCupMain.h"

#include "cards/ShuffleCup/ShuffleCupMofli.h"
#include "cards/ShuffleCup/VyxShuffleCupBehaviour.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserMoveParabola.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SpriteActivator.h"

ENGINE_DEFINE_TYPE(ShuffleCupMain)

void ShuffleCupMain::Describe(engine::TypeBuilder<ShuffleCupMain>& type)
{
    type.Field("cupPrefab", &ShuffleCupMain::cupPrefab)
        .Field("swapDuration", &ShuffleCupMain::swapDuration)
        .Field("isFirst", &ShuffleCupMain::isFirst)
        .Field("mofliSel", &ShuffleCupMain::mofliSel)
        .Field("startSE", &ShuffleCupMain::startSE)
        .Field("successSE", &ShuffleCupMain::successSE)
        .Field("failSE", &ShuffleCupMain::failSE)
        .Field("swapSE", &ShuffleCupMain::swapSE)
        .Operation("ChangeState", &ShuffleCupMain::ChangeState)
        .Operation("SwapAction", &ShuffleCupMain::SwapAction)
        .Operation("SetPrefabs", &ShuffleCupMain::SetPrefabs)
        .Operation("PlayChickenVoice", &ShuffleCupMain::PlayChickenVoice)
        .Operation("StartAction", &ShuffleCupMain::StartAction)
        .Operation("BadResultAction", &ShuffleCupMain::BadResultAction);
}

void ShuffleCupMain::Start()
{
    timeCount = 0.0f;
    State = PlayState::None;
    nowSwapTime = 0;
    maxSwapTime = 1;
    openNum = -1;
    SetPrefabs();
    if (ContentManager* content = ContentManager::Instance())
        content->PlayIn();
}

void ShuffleCupMain::Update()
{
    // Until the content reaches its Play state nothing advances, not even timeCount, so the first
    // opening waits for it.
    const ContentManager* content = ContentManager::Instance();
    if (!content || content->CurrentState() != ContentEntireState::Play)
        return;
    switch (State)
    {
    case PlayState::None:
        ChangeState(PlayState::Ready);
        break;
    case PlayState::Shuffle:
        UpdateShuffle();
        break;
    case PlayState::Play:
        UpdatePlay();
        break;
    case PlayState::Ready:
    case PlayState::BadResult:
        break;
    }
    timeCount += engine::Time::deltaTime();
}

void ShuffleCupMain::UpdateShuffle()
{
    // The timer alone could cut into a move that runs late, so the movers must also be at rest.
    if (timeCount <= swapDuration || !SwapComplete())
        return;
    // ChangeState already made the first swap, so nowSwapTime normally arrives here as 1. With
    // maxSwapTime 1 the guessing starts after that swap; with 3, two random ones follow.
    if (nowSwapTime < maxSwapTime)
    {
        SwapAction(engine::Random::Range(0, static_cast<int>(EGG_POSITIONS.size())));
        PlayOnce(swapSE);
        timeCount = 0.0f;
        return;
    }
    PlayOnce(swapSE);
    ChangeState(PlayState::Play);
    // After a right pick openNum is still 0, which UpdatePlay would take for a new right answer on
    // its next run.
    openNum = -1;
    nowSwapTime = 0;
    // Raised before the answer is known; a wrong pick puts it back to 1 in BadResultAction.
    maxSwapTime += 1;
}

void ShuffleCupMain::UpdatePlay()
{
    if (openNum == -1)
        return;
    if (openNum == 0)
    {
        SetMofliPose(ShuffleCupMofli::POSE_SUCCESS);
        ChangeState(PlayState::Ready);
        // From 1.0 second, eight right picks bring this to about 0.2: the step from 0.3 is still
        // allowed because 0.3 is above 0.25, and the next is not.
        if (swapDuration > FASTEST_SWAP)
            swapDuration -= SWAP_STEP;
        PlayOnce(successSE);
        return;
    }
    ChangeState(PlayState::BadResult);
    PlayOnce(failSE);
}

void ShuffleCupMain::ChangeState(PlayState state)
{
    State = state;
    timeCount = 0.0f;
    switch (state)
    {
    case PlayState::Ready:
        StartRoutine("StartAction");
        break;
    case PlayState::Shuffle:
        // The pose comes before the voice, because the mascot picks its line from the pose shown.
        SetMofliPose(ShuffleCupMofli::POSE_NORMAL);
        PlayChickenVoice();
        // Taking index 0 puts the correct egg into the first swap of every game.
        SwapAction(0);
        break;
    case PlayState::Play:
        answerFlag = false;
        SetEggsTouchable(true);
        break;
    case PlayState::BadResult:
        // BadResultAction keeps this pose for 2.5 seconds, so the voice due after 1 second still
        // finds it and says the sad line.
        SetMofliPose(ShuffleCupMofli::POSE_FAILURE);
        Invoke("PlayChickenVoice", FAIL_VOICE_DELAY);
        StartRoutine("BadResultAction");
        break;
    case PlayState::None:
        break;
    }
}

void ShuffleCupMain::SwapAction(int index)
{
    const int count = static_cast<int>(cupList.size());
    if (index < 0 || index >= count)
    {
        engine::Log::Warning(GetGameObject().Path() + ": no egg " + std::to_string(index) + " to swap");
        return;
    }
    originEggIndex = index;
    tgtEggIndex = SetTgtEggIndex(index);
    VyxShuffleCupBehaviour* origin = cupList[static_cast<std::size_t>(originEggIndex)].Get();
    VyxShuffleCupBehaviour* target = cupList[static_cast<std::size_t>(tgtEggIndex)].Get();
    if (!origin || !target)
        return;
    // Both places are read before either egg is sent off, so each gets the spot the other held.
    const glm::vec3 originPos = origin->GetTransform().Position();
    const glm::vec3 targetPos = target->GetTransform().Position();
    if (EaserMoveParabola* move = origin->Mover())
        move->EaseMove(targetPos, swapDuration, engine::Random::Range(MIN_ARC, MAX_ARC));
    if (EaserMoveParabola* move = target->Mover())
        move->EaseMove(originPos, swapDuration, engine::Random::Range(MIN_ARC, MAX_ARC));
    // One full turn past the target egg's angles, used for both. Each egg draws its own chance, so
    // neither, one or both may spin.
    const glm::vec3 spun = target->GetTransform().EulerAngles() + glm::vec3(0.0f, 0.0f, SPIN_DEGREES);
    for (VyxShuffleCupBehaviour* egg : {origin, target})
        if (engine::Random::Value() > 0.5f)
            if (EaserRotate* rotate = egg->Rotator())
                rotate->EaseRotate(spun, swapDuration);
    origin->SetSortingOrder(0);
    target->SetSortingOrder(1);
    // Reached only by a swap between two live eggs, so a refused one is not counted towards
    // maxSwapTime.
    nowSwapTime += 1;
}

bool ShuffleCupMain::SwapComplete() const
{
    // An egg without a fetched mover counts as at rest, and an empty list as complete.
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (const EaserMoveParabola* move = egg ? egg->eMove.Get() : nullptr; move && move->isMoving)
            return false;
    return true;
}

int ShuffleCupMain::SetTgtEggIndex(int curEgg) const
{
    const int count = static_cast<int>(cupList.size());
    // The partner is a neighbour in the list, not on the table, and the ends wrap: with three
    // eggs, index 0 goes with 1 or 2, and index 2 with 1 or 0.
    int next = engine::Random::Value() > 0.5f ? curEgg + 1 : curEgg - 1;
    if (count <= 0)
        return 0;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    return next;
}

void ShuffleCupMain::SetPrefabs()
{
    if (!cupPrefab)
    {
        engine::Log::Warning(GetGameObject().Path() + ": no egg template to make eggs from");
        return;
    }
    const glm::quat rotation = GetTransform().Rotation();
    // Eggs are appended, so the list must be empty on entry; otherwise the front egg marked
    // correct below would be an old one.
    for (const glm::vec3& position : EGG_POSITIONS)
    {
        engine::GameObject& copy = engine::Instantiate(*cupPrefab);
        copy.GetTransform().SetPosition(position);
        copy.GetTransform().SetRotation(rotation);
        if (auto* egg = copy.GetComponent<VyxShuffleCupBehaviour>())
            cupList.emplace_back(egg);
        else
        {
            engine::Log::Warning(GetGameObject().Path() + ": the egg template has no VyxShuffleCupBehaviour");
            engine::Destroy(copy);
        }
    }
    if (!cupList.empty() && cupList.front())
        cupList.front()->isCorrect = true;
}

void ShuffleCupMain::PlayChickenVoice()
{
    const ActiveObjectSelector* selector = mofliSel.Get();
    if (ShuffleCupMofli* mofli = selector ? selector->GetComponent<ShuffleCupMofli>() : nullptr)
        mofli->PlayVoice();
}

engine::Routine ShuffleCupMain::StartAction()
{
    engine::Ref<VyxShuffleCupBehaviour> correct = cupList.empty() ? nullptr : cupList.front();
    if (correct)
    {
        correct->PublicOpen();
        correct->GetTransform().SetLocalScale(glm::vec3(VyxShuffleCupBehaviour::OPEN_SCALE));
    }
    SetEggsTouchable(false);
    // After a right pick the success pose is still shown 0.7 seconds in, since shuffling starts
    // only after 2.5, so the delayed voice is the happy line.
    if (isFirst)
    {
        PlayOnce(startSE);
        isFirst = false;
    }
    else
        Invoke("PlayChickenVoice", SUCCESS_VOICE_DELAY);
    co_await engine::WaitSeconds{SHOW_SECONDS};
    if (correct)
    {
        correct->EggClose();
        correct->GetTransform().SetLocalScale(glm::vec3(VyxShuffleCupBehaviour::OPEN_SCALE));
    }
    co_await engine::WaitSeconds{CLOSED_SECONDS};
    ChangeState(PlayState::Shuffle);
}

engine::Routine ShuffleCupMain::BadResultAction()
{
    // All eggs are open at 0.5 seconds, fall from 1.5 and are replaced at 2.5, and the next
    // opening starts at 3.
    co_await engine::WaitSeconds{0.5f};
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (egg)
            egg->PublicOpen();
    co_await engine::WaitSeconds{1.0f};
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (EaserMoveParabola* move = egg ? egg->Mover() : nullptr)
        {
            // The call below passes only a goal, so the arc and the time are set on the mover
            // first.
            move->amp = FALL_ARC;
            move->duration = FALL_SECONDS;
            move->EaseMove(egg->GetTransform().Position() - glm::vec3(0.0f, FALL_DISTANCE, 0.0f));
        }
    // As long as FALL_SECONDS, so that the eggs can finish falling before they are destroyed;
    // change the two together.
    co_await engine::WaitSeconds{1.0f};
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (egg)
            engine::Destroy(egg->GetGameObject());
    cupList.clear();
    SetPrefabs();
    SetMofliPose(ShuffleCupMofli::POSE_NORMAL);
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (egg)
            egg->GetTransform().SetLocalScale(glm::vec3(0.0f));
    co_await engine::WaitSeconds{0.5f};
    maxSwapTime = 1;
    swapDuration = 1.0f;
    isFirst = true;
    ChangeState(PlayState::Ready);
}

void ShuffleCupMain::SetMofliPose(int pose)
{
    if (ActiveObjectSelector* selector = mofliSel.Get())
        selector->SelectObjectByIndex(pose);
}

void ShuffleCupMain::SetEggsTouchable(bool touchable)
{
    for (const engine::Ref<VyxShuffleCupBehaviour>& egg : cupList)
        if (egg)
            SpriteActivator::SetActiveVyx(&egg->GetGameObject(), touchable);
}

void ShuffleCupMain::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}
