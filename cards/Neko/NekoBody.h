#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;
class NekoParts;

namespace engine
{
class Rigidbody2D;
}

// The floppy cat, on its torso: flung upward it spins through the air to a drum roll, rights itself and lands with a
// gong; stroked it purrs; its tail touched, it hisses and trembles until let go.
class NekoBody : public engine::Behaviour
{
    ENGINE_TYPE(NekoBody, engine::Behaviour)
public:
    enum class NekoState
    {
        NORMAL = 0,
        THROWN = 1,
        LANDING = 2,
        GORO = 3,
        ANGRY = 4,
    };

    static constexpr float THROW_SPEED = 30.0f;      // upward speed of a release that throws the cat
    static constexpr float SPIN_PER_STEP = 10000.0f; // degrees a second added each physics step
    static constexpr float PULL_TO_CENTRE = -5.0f;   // x speed change per step and unit of x
    static constexpr float RISE_BRAKE = 0.2f;        // y speed taken each step while rising
    static constexpr float UPRIGHT_DEGREES = 30.0f;
    static constexpr float AIR_SECONDS = 3.0f; // lands by then, upright or not
    static constexpr float GORO_SECONDS = 2.0f;
    static constexpr int BODY_NORMAL = 0;
    static constexpr int BODY_ANGRY = 1;
    static constexpr int FACE_NORMAL = 0;

    NekoState state = NekoState::NORMAL;
    std::vector<engine::Ref<NekoParts>> partsList;
    engine::Ref<NekoParts> curPart;
    engine::Ref<engine::Rigidbody2D> rBody;
    float elapsedTime = 0.0f;                  // seconds in the current state, counted per physics step
    bool isFalling = false;                    // the throw has passed its highest point
    engine::Ref<ActiveObjectSelector> faceAOS; // 0 normal, "nya" and "sha" by name
    std::optional<AudioHandle> handle;         // every sound of the cat
    std::shared_ptr<engine::AudioClip> drumSE;
    std::shared_ptr<engine::AudioClip> doraSE;
    std::vector<std::shared_ptr<engine::AudioClip>> nyaSE;
    std::vector<std::shared_ptr<engine::AudioClip>> angrySE;
    float angryFactor = 5.0f;
    engine::Ref<ActiveObjectSelector> bodyAOS; // 0 normal, 1 angry

    void ChangeState(NekoState nextState);
    void CheckThrown();
    bool CheckNormalRot() const;
    void TouchGoro();
    void TouchTail(bool active);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void StepThrown();
    void StepLanding();
    void SetPartsAngry(bool angry);
    void Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
};

ENGINE_ENUM_NAMES(NekoBody::NekoState, {NekoBody::NekoState::NORMAL, "NORMAL"}, {NekoBody::NekoState::THROWN, "THROWN"},
                  {NekoBody::NekoState::LANDING, "LANDING"}, {NekoBody::NekoState::GORO, "GORO"},
                  {NekoBody::NekoState::ANGRY, "ANGRY"})
