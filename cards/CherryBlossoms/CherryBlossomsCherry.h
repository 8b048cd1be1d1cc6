#pragma once

#include "cards/CherryBlossoms/CherryBlossomsIFallObj.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>

namespace engine
{
class Animator;
class AudioClip;
} // namespace engine

// A cherry that drops into the mascot's hands and is eaten once its fall animation is over.
class CherryBlossomsCherry : public engine::Behaviour, public CherryBlossomsIFallObj
{
    ENGINE_TYPE(CherryBlossomsCherry, engine::Behaviour)
public:
    static constexpr const char* FALL_STATE = "CherryBlossomsCherryFall";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> cherry; // the picture, shown only while it plays
    int hash = 0;                           // of FALL_STATE
    std::shared_ptr<engine::AudioClip> clip;

    void Play() override;
    void Reset() override;

protected:
    void Awake() override;

private:
    engine::Routine WaitFallRoutine();

    engine::RoutineHandle _routine;
};
