#pragma once

#include "cards/Darumaotoshi/IDarumaotoshiOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

// The block stack: builds a stage of blocks with the head on top, hears the head come down, and after a win (one
// block more) or a loss (back to the first stage) builds the stack anew.
class DarumaotoshiMain : public engine::Behaviour, public IDarumaotoshiOnChangeState
{
    ENGINE_TYPE(DarumaotoshiMain, engine::Behaviour)
public:
    static constexpr float SUCCESS_WAIT_SECONDS = 3.0f;
    static constexpr float FAIL_WAIT_SECONDS = 3.0f;
    static constexpr int FIRST_STAGE_NUM = 3;

    std::shared_ptr<engine::AudioClip> knockClip;
    std::shared_ptr<engine::AudioClip> successClip;
    std::shared_ptr<engine::AudioClip> failClip;
    std::optional<AudioHandle> handle;                       // the one channel the three sounds share
    std::vector<std::shared_ptr<engine::GameObject>> bodies; // block i of a stage comes from template i
    int stageNum = FIRST_STAGE_NUM;
    std::shared_ptr<engine::GameObject> head;
    float elapsedSeconds = 0.0f;
    DarumaotoshiState curState = DarumaotoshiState::START;

    // Block i of a stage of `stageNum` blocks (0 the top one): the lowest always stands at y = -2, 2 apart.
    static glm::vec3 BlockPosition(int stageNum, int i);
    // The head starts 3 units above the top block.
    static glm::vec3 HeadPosition(int stageNum);
    // The stage after a win: one block more, and after the largest the head alone.
    static int NextStageNum(int stageNum, int templateCount);

    void ChangeState(DarumaotoshiState state);
    void KnockSE();
    void OnChangeState(DarumaotoshiState cur, DarumaotoshiState prev) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Build();
};
