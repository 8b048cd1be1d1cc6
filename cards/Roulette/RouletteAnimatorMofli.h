#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/anim/Animator.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

// The reactions whose acted part is an animator: the trigger starts its scene, whose clip sounds through the
// animation events of a companion on the animator's object.
class RouletteAnimatorMofli : public RouletteMofli
{
    ENGINE_TYPE(RouletteAnimatorMofli, RouletteMofli)
public:
    Clip _nameClip;
    engine::Ref<SequencialObjectController> _soc; // the calling mascot
    engine::Ref<engine::Animator> _animator;      // the acted scene
    std::string _call = "CallB";
    std::string _play = "Play"; // a trigger
    std::string _idle = "Idle";

protected:
    void OnEnterCall() override;
    void OnEnterAnimationPlay() override;
};
