#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/motion/CherryBlossomsCatState.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
class Component;
} // namespace engine
class ActiveObjectSelector;
class EaserMove;
class SequencialObjectController;

// A cat that drops to its landing point, sits up, then runs off to a drawn side and cries and turns when tapped on
// the way. It is not a component: it works on its owner's fields, which the owner's scene data sets, and runs its
// routine on the owner, so stopping the owner's routines stops it.
class CherryBlossomsFallingCat
{
public:
    static constexpr float DROP_SECONDS = 0.5f;
    static constexpr float LANDED_SECONDS = 0.5f;
    static constexpr int POSE_LANDED = 1;
    static constexpr int POSE_RUNNING = 2;
    static constexpr int SEQUENCE_REST = 0;
    static constexpr int SEQUENCE_RUN = 1;

    // The owner's fields the cat reads and writes; they must outlive it (the owner holds both).
    struct Fields
    {
        engine::Ref<EaserMove>& easerMove;
        glm::vec3& defPos;
        glm::vec3& fallPos;
        glm::vec3& leftEnd;
        glm::vec3& rightEnd;
        engine::Ref<ActiveObjectSelector>& activeObjectSelector;
        engine::Ref<SequencialObjectController>& sequencialObjectController;
        std::vector<std::shared_ptr<engine::AudioClip>>& crySE;
        float& runSpeed; // units a second
        CherryBlossomsCatState& state;
    };

    CherryBlossomsFallingCat(engine::Component& owner, Fields fields) : _owner(owner), _f(fields) {}

    std::function<void()> onLanded;   // the drop has ended, before the sitting pose
    std::function<void()> onRunEnded; // the cat has stopped at an exit

    // Cries and starts the drop anew.
    void Play();
    // A tap: a running cat cries and turns toward the other exit from where it is; otherwise nothing.
    void TouchBegan();
    // Back at rest at its start, facing left, with its routine and tween stopped.
    void Reset();
    void Cry();
    bool IsPlaying() const;

private:
    engine::Routine FallRoutine();
    void RunRight();
    void RunLeft();
    void RunTo(glm::vec3 target, CherryBlossomsCatState state, float yRotation);
    bool IsMoving() const;

    engine::Component& _owner;
    Fields _f;
    engine::RoutineHandle _routine;
};
