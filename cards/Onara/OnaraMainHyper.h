#pragma once

#include "cards/Onara/OnaraHyperState.h"
#include "core/audio/AudioHandle.h"
#include "core/audio/AudioPlayOption.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>

namespace engine
{
class ParticleSystem;
class TextMesh;
class Transform;
} // namespace engine
class EaserMove;
class Instantiater;
class ObjectsAreaEmitter;
class OnaraCountDownHyper;
class OnaraMofliHyper;
class SequencialObjectController;

// The hyper flight: a countdown, then a climb that counts the height in metres per rendered frame while
// potatoes and clouds come down; every catch speeds the whole flight up, a missed potato ends it.
class OnaraMainHyper : public engine::Behaviour
{
    ENGINE_TYPE(OnaraMainHyper, engine::Behaviour)
public:
    static constexpr float MIN_POS = 0.0f;
    static constexpr float MAX_POS = 10000.0f;
    static constexpr float ACC_FIRE = 0.002f; // added to the climb speed every rendered frame of the climb
    static constexpr float MAX_VEl = 0.17f;   // height units a rendered frame
    static constexpr float MIN_VEL = -0.3f;
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    static constexpr float END_SECONDS = 0.5f;
    static constexpr int FART_CHANNEL = 1;
    static constexpr int JET_CHANNEL = 2;

    OnaraHyperState curState = OnaraHyperState::WAIT;
    float curVel = 0.0f;
    float imoTime = 1.5f; // also times the countdown and the end
    float cloudTime = 1.0f;
    float imoEmmitDuration = 1.5f;
    float cloudEmitDuration = 3.0f;
    float imoSpeedAddend = 0.25f;
    float cloudSpeedAddend = 0.75f;
    float particleEmission = 10.0f; // jet particles a second; the fart sound repeats as often
    float particleSpeed = 5.0f;
    float simulationSpeed = 1.0f;
    float SETime = 0.0f;
    int score = 0;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> distanceText;
    std::shared_ptr<engine::AudioClip> getSE;
    std::shared_ptr<engine::AudioClip> jetSE;
    std::shared_ptr<engine::AudioClip> onaraSE;
    engine::Ref<engine::ParticleSystem> mofliParticle;
    engine::Ref<engine::Transform> particlePosition;
    engine::Ref<SequencialObjectController> countDownObj;
    engine::Ref<OnaraCountDownHyper> countDownHyper;
    engine::Ref<ObjectsAreaEmitter> imoEmitter;
    engine::Ref<ObjectsAreaEmitter> cloudEmitter;
    engine::Ref<EaserMove> groundEaserMove;
    glm::vec3 groundInitialPosition{0.0f};
    engine::Ref<Instantiater> cloudsInstInstantiater;
    AudioPlayOption audioOption = AudioPlayOption::Loop();
    std::array<AudioHandle, 2> handles{AudioHandle{FART_CHANNEL, AudioType::SE},
                                       AudioHandle{JET_CHANNEL, AudioType::SE}};

    float CurPos() const { return _curPos; }
    void SetCurPos(float value) { _curPos = value; }

    void ChangeState(OnaraHyperState nextState);
    void GetImo();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateCountDown(float dt);
    void UpdateUp(float dt);
    void UpdateEnd(float dt);
    void Climb();
    void ResetGame();
    void ApplyParticle();
    void ShowScore();
    void ShowCountDown(bool shown);
    OnaraMofliHyper* Mofli();

    float _curPos = 0.0f;
    engine::Ref<OnaraMofliHyper> _mofli;
};
