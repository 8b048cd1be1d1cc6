#pragma once

#include "cards/Bell/BellEvent.h"
#include "engine/object/Ref.h"
#include "touch/motion/CherryBlossomsCatState.h"
#include "touch/motion/CherryBlossomsFallingCat.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
}
class ActiveObjectSelector;
class EaserMove;
class SequencialObjectController;

// A cat shaken loose by the bell drops down and runs off; a tap on it while it runs turns it. The event ends
// when its run does.
class BellCatFallEvent : public BellEvent
{
    ENGINE_TYPE(BellCatFallEvent, BellEvent)
public:
    glm::vec3 defPos{0.0f};
    glm::vec3 fallPos{0.0f};
    glm::vec3 leftEnd{0.0f};
    glm::vec3 rightEnd{0.0f};
    engine::Ref<EaserMove> easerMove;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    std::vector<std::shared_ptr<engine::AudioClip>> crySE;
    float runSpeed = 0.1f; // units a second
    CherryBlossomsCatState state = CherryBlossomsCatState::FALL;
    std::vector<std::shared_ptr<engine::AudioClip>> nareClips;

    BellCatFallEvent();

    void PlayEvent() override;
    void TouchBegan(); // a tap on the cat

protected:
    void Awake() override;

private:
    CherryBlossomsFallingCat _cat;
};
