#pragma once

#include "cards/CherryBlossoms/CherryBlossomsIFallObj.h"
#include "engine/object/Behaviour.h"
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

// The cat that drops out of the tree, startles the mascot and runs off; a tap on it while it runs turns it.
class CherryBlossomsCat : public engine::Behaviour, public CherryBlossomsIFallObj
{
    ENGINE_TYPE(CherryBlossomsCat, engine::Behaviour)
public:
    engine::Ref<EaserMove> easerMove;
    glm::vec3 defPos{0.0f};
    glm::vec3 fallPos{0.0f};
    glm::vec3 leftEnd{0.0f};
    glm::vec3 rightEnd{0.0f};
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    std::vector<std::shared_ptr<engine::AudioClip>> crySE;
    float runSpeed = 0.1f; // units a second
    CherryBlossomsCatState state = CherryBlossomsCatState::FALL;

    CherryBlossomsCat();

    void Play() override;
    void Reset() override;
    void TouchBegan(); // a tap on the cat

protected:
    void Awake() override;

private:
    CherryBlossomsFallingCat _cat;
};
