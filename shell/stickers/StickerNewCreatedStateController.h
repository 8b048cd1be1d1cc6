#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On a sticker's reveal state: when the animation leaves it, the sticker on the animated object (or its nearest
// parent) hears of it.
class StickerNewCreatedStateController : public engine::StateMachineBehaviour
{
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    // Keeps the registration in programs that name the class only in controller files.
    static const char* Name();
};
