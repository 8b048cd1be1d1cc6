#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine
{
class AudioClip;
}
class SequencialObjectController;

// One runner of a lane. It moves toward its goal only while a stride of its frame player runs, and keeps at most
// one more stride queued.
class RaceRunner : public engine::Behaviour
{
    ENGINE_TYPE(RaceRunner, engine::Behaviour)
public:
    enum class State
    {
        Base = 0,
        Kamae = 1,
        Run = 2,
        Kokeru = 3,
        GoalTaiki = 4,
        Goal = 5,
    };
    enum class Rank
    {
        First = 0,
        Second = 1,
        Third = 2,
    };
    static constexpr float ARRIVAL = 0.001f;

    engine::Ref<SequencialObjectController> seqObjController;
    float speed = 1.0f;
    float baseSpeed = 0.0f; // world units a second at speed 1
    glm::vec3 goalPosition{0.0f};
    bool reserveMove = false;
    std::shared_ptr<engine::AudioClip> kokeClip;
    std::shared_ptr<engine::AudioClip> runClip;

    State CurrentState() const { return _state; }
    Rank Result() const { return _result; }
    double KokeStartTime() const { return _kokeStartTime; }
    int KokeCount() const { return _kokeCount; }
    bool IsMoving() const { return _isMoving; }
    bool IsMofli() const { return _isMofli; }

    static std::string SequenceName(State state, Rank result);

    void SetState(State state, bool playAnimation);
    void SetResult(Rank rank) { _result = rank; }
    void Setup(float runSpeed, glm::vec3 goal, bool isMofli);
    // A stride, or one queued behind the running one.
    void Move();
    // Trips: down from now on, until the race gets it up again.
    void Koke();
    bool IsGoalPosition() const;
    bool IsAnimationPlaying() const;
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    State _state = State::Base;
    Rank _result = Rank::First;
    double _kokeStartTime = 0.0;
    int _kokeCount = 0;
    bool _isMoving = false;
    bool _isMofli = false;
};
