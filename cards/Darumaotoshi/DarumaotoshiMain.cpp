/*
 * Runs the rounds of the block stack as a small state machine. Awake enters START, and ChangeState
 * passes the change to the observers it finds, this class among them, whose OnChangeState builds
 * the stack and goes straight on to NORMAL. SUCCESS and FAIL play their sound and restart a timer,
 * and Update turns that wait into the next START. The state being left decides which stage comes
 * next, so a change has to go through ChangeState and not through a plain write to curState.
 */
#include "cards/Darumaotoshi/DarumaotoshiMain.h"

#include "cards/Darumaotoshi/DarumaotoshiBody.h"
#include "cards/Darumaotoshi/DarumaotoshiHead.h"
#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

ENGINE_DEFINE_TYPE(DarumaotoshiMain)

void DarumaotoshiMain::Describe(engine::TypeBuilder<DarumaotoshiMain>& type)
{
    type.Field("knockClip", &DarumaotoshiMain::knockClip)
        .Field("successClip", &DarumaotoshiMain::successClip)
        .Field("failClip", &DarumaotoshiMain::failClip)
        .Field("bodies", &DarumaotoshiMain::bodies)
        .Field("stageNum", &DarumaotoshiMain::stageNum)
        .Field("head", &DarumaotoshiMain::head)
        .Field("curState", &DarumaotoshiMain::curState)
        .Operation("ChangeState", &DarumaotoshiMain::ChangeState)
        .Operation("KnockSE", &DarumaotoshiMain::KnockSE);
}

glm::vec3 DarumaotoshiMain::BlockPosition(int stageNum, int i)
{
    // With 3 blocks, i = 0, 1 and 2 give y = 2, 0 and -2.
    return {0.0f, static_cast<float>((stageNum - i) * 2 - 4), 0.0f};
}

glm::vec3 DarumaotoshiMain::HeadPosition(int stageNum)
{
    // For 3 blocks that is y = 5, over a top block at 2; with no blocks the head starts at y = -1.
    return {0.0f, static_cast<float>(stageNum * 2 - 1), 0.0f};
}

// Without templates every stage is the head alone, rather than a remainder by zero.
int DarumaotoshiMain::NextStageNum(int stageNum, int templateCount)
{
    // With 5 templates, stage 3 is followed by 4, 0, 1, 2 and then 3 again.
    return templateCount > 0 ? (stageNum + 1) % templateCount : 0;
}

void DarumaotoshiMain::Awake()
{
    if (bodies.size() < static_cast<std::size_t>(FIRST_STAGE_NUM))
        engine::Log::Error(GetGameObject().Path() + ": DarumaotoshiMain has " + std::to_string(bodies.size()) +
                           " block templates, fewer than the first stage's " + std::to_string(FIRST_STAGE_NUM));
    if (!head)
        engine::Log::Error(GetGameObject().Path() + ": DarumaotoshiMain has no head template");
    stageNum = FIRST_STAGE_NUM;
    ChangeState(DarumaotoshiState::START);
}

void DarumaotoshiMain::ChangeState(DarumaotoshiState state)
{
    // Kept before curState is overwritten, since observers get both. An observer may call
    // ChangeState again from within the loop, as OnChangeState here does on START.
    const DarumaotoshiState prev = curState;
    curState = state;
    for (IDarumaotoshiOnChangeState* observer : InterfaceHelper::FindObjects<IDarumaotoshiOnChangeState>())
        observer->OnChangeState(curState, prev);
}

void DarumaotoshiMain::Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    // The returned handle goes into the next call; without an audio manager the old one is kept.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(clip, handle);
}

void DarumaotoshiMain::KnockSE()
{
    Play(knockClip);
}

void DarumaotoshiMain::OnChangeState(DarumaotoshiState cur, DarumaotoshiState prev)
{
    // Every change restarts the clock, so Update measures the time since the last one.
    elapsedSeconds = 0.0f;
    switch (cur)
    {
    case DarumaotoshiState::FAIL:
        Play(failClip);
        break;
    case DarumaotoshiState::SUCCESS:
        Play(successClip);
        break;
    case DarumaotoshiState::NORMAL:
        break;
    case DarumaotoshiState::START:
        // A START after neither a win nor a loss, as from the default curState in Awake, is silent
        // and keeps stageNum.
        if (prev == DarumaotoshiState::FAIL || prev == DarumaotoshiState::SUCCESS)
        {
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlayGeneralSE();
            stageNum = prev == DarumaotoshiState::FAIL ? FIRST_STAGE_NUM
                                                       : NextStageNum(stageNum, static_cast<int>(bodies.size()));
        }
        // Needs the new stageNum, so it comes after the choice above. The nested change to NORMAL
        // then ends the chain, as that case does nothing more.
        Build();
        ChangeState(DarumaotoshiState::NORMAL);
        break;
    }
}

// The old stack is only marked as destroying here and lives out the frame; its head ignores it from now on.
void DarumaotoshiMain::Build()
{
    for (DarumaotoshiBody* block : engine::FindObjectsOfType<DarumaotoshiBody>())
        engine::Destroy(block->GetGameObject());
    for (DarumaotoshiHead* old : engine::FindObjectsOfType<DarumaotoshiHead>())
        engine::Destroy(old->GetGameObject());
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // A missing template leaves a gap at its height; the other blocks keep their places.
    for (int i = 0; i < stageNum; ++i)
        if (static_cast<std::size_t>(i) < bodies.size() && bodies[static_cast<std::size_t>(i)])
            engine::Instantiate(*bodies[static_cast<std::size_t>(i)], BlockPosition(stageNum, i), upright);
    if (head)
        engine::Instantiate(*head, HeadPosition(stageNum), upright);
}

void DarumaotoshiMain::Update()
{
    elapsedSeconds += engine::Time::deltaTime();
    if ((curState == DarumaotoshiState::FAIL && elapsedSeconds > FAIL_WAIT_SECONDS) ||
        (curState == DarumaotoshiState::SUCCESS && elapsedSeconds > SUCCESS_WAIT_SECONDS))
        ChangeState(DarumaotoshiState::START);
}
