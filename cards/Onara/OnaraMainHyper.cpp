/*
 * Drives the hyper flight as a state machine. A tap on the mascot starts the countdown, the
 * countdown leads to the climb, and the mascot's end routines lead to END, which after a short
 * pause resets everything and waits again. ChangeState does the work of entering a state, and
 * Update then runs the current state's timers and moves the height. Catches make the flight faster
 * and denser through values that ResetGame and the mascot's SetUp put back between them.
 */
#include "cards/Onara/OnaraMainHyper.h"

#include "cards/Onara/IOnaraOnChangeState.h"
#include "cards/Onara/OnaraCloudHyper.h"
#include "cards/Onara/OnaraCountDownHyper.h"
#include "cards/Onara/OnaraImoHyper.h"
#include "cards/Onara/OnaraMofliHyper.h"
#include "cards/Onara/OnaraSEMixierHyper.h"
#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "core/objects/Instantiater.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/easer/EaserMove.h"
#include "touch/emit/ObjectsAreaEmitter.h"
#include "touch/sequence/SequencialObjectController.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(OnaraMainHyper)

void OnaraMainHyper::Describe(engine::TypeBuilder<OnaraMainHyper>& type)
{
    type.Field("curState", &OnaraMainHyper::curState)
        .Field("curVel", &OnaraMainHyper::curVel)
        .Field("imoTime", &OnaraMainHyper::imoTime)
        .Field("cloudTime", &OnaraMainHyper::cloudTime)
        .Field("imoEmmitDuration", &OnaraMainHyper::imoEmmitDuration)
        .Field("cloudEmitDuration", &OnaraMainHyper::cloudEmitDuration)
        .Field("imoSpeedAddend", &OnaraMainHyper::imoSpeedAddend)
        .Field("cloudSpeedAddend", &OnaraMainHyper::cloudSpeedAddend)
        .Field("particleEmission", &OnaraMainHyper::particleEmission)
        .Field("particleSpeed", &OnaraMainHyper::particleSpeed)
        .Field("simulationSpeed", &OnaraMainHyper::simulationSpeed)
        .Field("SETime", &OnaraMainHyper::SETime)
        .Field("score", &OnaraMainHyper::score)
        .Field("scoreText", &OnaraMainHyper::scoreText)
        .Field("distanceText", &OnaraMainHyper::distanceText)
        .Field("getSE", &OnaraMainHyper::getSE)
        .Field("jetSE", &OnaraMainHyper::jetSE)
        .Field("onaraSE", &OnaraMainHyper::onaraSE)
        .Field("mofliParticle", &OnaraMainHyper::mofliParticle)
        .Field("particlePosition", &OnaraMainHyper::particlePosition)
        .Field("countDownObj", &OnaraMainHyper::countDownObj)
        .Field("countDownHyper", &OnaraMainHyper::countDownHyper)
        .Field("imoEmitter", &OnaraMainHyper::imoEmitter)
        .Field("cloudEmitter", &OnaraMainHyper::cloudEmitter)
        .Field("groundEaserMove", &OnaraMainHyper::groundEaserMove)
        .Field("cloudsInstInstantiater", &OnaraMainHyper::cloudsInstInstantiater)
        .Operation("GetImo", &OnaraMainHyper::GetImo);
}

void OnaraMainHyper::Start()
{
    // Must be read before ResetGame below, which moves the ground back to this position.
    if (EaserMove* ground = groundEaserMove.Get())
        groundInitialPosition = ground->GetTransform().Position();
    ChangeState(OnaraHyperState::WAIT);
    // Index 0 is the repeated fart sound and index 1 the looping jet; ChangeState and UpdateUp
    // rely on this order.
    handles = {AudioHandle{FART_CHANNEL, AudioType::SE}, AudioHandle{JET_CHANNEL, AudioType::SE}};
    audioOption = AudioPlayOption::Loop();
    ResetGame();
}

void OnaraMainHyper::ChangeState(OnaraHyperState nextState)
{
    engine::Log::Info(std::string("State:") + engine::EnumToString(nextState));
    // imoTime is shared by the countdown, the potato timer and the end pause, so each state has to
    // enter with it at zero.
    imoTime = 0.0f;
    cloudTime = 0.0f;
    const OnaraHyperState prevState = curState;
    // Set before the listeners run, so one that reads curState sees the new state; the old one is
    // passed to them as an argument.
    curState = nextState;
    for (IOnaraOnChangeState* listener : InterfaceHelper::FindObjects<IOnaraOnChangeState>())
        listener->OnChangeState(prevState, nextState);
    AudioManager* audio = AudioManager::Instance();
    switch (nextState)
    {
    case OnaraHyperState::COUNTDOWN:
        ShowCountDown(true);
        if (SequencialObjectController* countDown = countDownObj.Get())
            countDown->PlaySequence(0);
        break;
    case OnaraHyperState::UP:
        if (engine::ParticleSystem* jet = mofliParticle.Get())
            jet->Play();
        // Keeps sounding on its own handle until GAMEOVER stops it through the same handle.
        if (audio)
            audio->PlayManageSE(jetSE, handles[1], audioOption);
        OnaraCloudHyper::ChangeState(OnaraCloudHyperState::MOVEDOWN);
        if (EaserMove* ground = groundEaserMove.Get())
            ground->EaseMove();
        break;
    case OnaraHyperState::GAMEOVER:
        if (audio)
            audio->StopManageSE(handles[1]);
        break;
    case OnaraHyperState::END:
        if (OnaraSEMixierHyper* mixer = OnaraSEMixierHyper::Instance.Get())
            mixer->mixRate = 0.0f;
        break;
    default:
        break;
    }
}

void OnaraMainHyper::Update()
{
    // The jet follows its anchor by copying the position each frame, in every state.
    if (engine::ParticleSystem* jet = mofliParticle.Get(); jet && particlePosition)
        jet->GetTransform().SetPosition(particlePosition->Position());
    const float dt = engine::Time::deltaTime();
    if (curState == OnaraHyperState::COUNTDOWN)
        UpdateCountDown(dt);
    else if (curState == OnaraHyperState::UP)
        UpdateUp(dt);
    else if (curState == OnaraHyperState::END)
        UpdateEnd(dt);
    // Runs in every state, so the height goes on changing at the last speed after a miss, until
    // ResetGame zeroes curVel.
    Climb();
    if (engine::TextMesh* text = distanceText.Get())
        text->text = std::to_string(static_cast<int>(_curPos)) + " m";
}

void OnaraMainHyper::UpdateCountDown(float dt)
{
    imoTime += dt;
    if (imoTime < COUNTDOWN_SECONDS)
        return;
    ShowCountDown(false);
    // Entering UP zeroes imoTime again, so the three seconds counted here do not release a potato
    // at once.
    ChangeState(OnaraHyperState::UP);
}

void OnaraMainHyper::UpdateUp(float dt)
{
    imoTime += dt;
    if (imoTime > imoEmmitDuration)
    {
        imoTime = 0.0f;
        if (ObjectsAreaEmitter* emitter = imoEmitter.Get())
            emitter->Emit();
    }
    SETime += dt;
    // The sound keeps pace with the jet: at 3 particles a second it repeats after about 0.33 s,
    // and one catch later, at 4, after 0.25 s. particleEmission has to stay above zero for this
    // division.
    if (SETime > 1.0f / particleEmission)
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayManageSE(onaraSE, handles[0]);
        SETime = 0.0f;
    }
    cloudTime += dt;
    if (cloudTime > cloudEmitDuration)
    {
        cloudTime = 0.0f;
        // The number of clouds is drawn once, when the loop starts, so the size of the burst is
        // fixed before the first one is emitted.
        if (ObjectsAreaEmitter* emitter = cloudEmitter.Get())
            for (int i = engine::Random::Range(1, 6); i > 0; --i)
                emitter->Emit();
    }
    // Added per frame, not per second: from rest the climb reaches MAX_VEl after about 85 frames
    // (0.17 / 0.002), and Climb cuts off anything above it.
    curVel += ACC_FIRE;
}

void OnaraMainHyper::UpdateEnd(float dt)
{
    imoTime += dt;
    if (imoTime <= END_SECONDS)
        return;
    // WAIT comes first so that the reset below runs outside END. SetUp also puts back the potato
    // and cloud speeds raised by the catches, which ResetGame does not touch.
    ChangeState(OnaraHyperState::WAIT);
    _curPos = MIN_POS;
    if (OnaraMofliHyper* mofli = Mofli())
        mofli->SetUp();
    ResetGame();
}

void OnaraMainHyper::Climb()
{
    curVel = std::clamp(curVel, MIN_VEL, MAX_VEl);
    _curPos += curVel;
    if (_curPos > MAX_POS)
    {
        _curPos = MAX_POS;
        // Bounces off the top at half speed: arriving with 0.17 leaves -0.085, and the thrust of
        // the climb then turns it upwards again. A speed of 0.001 or less is simply set to zero.
        curVel = curVel > 0.001f ? -0.5f * curVel : 0.0f;
    }
    // The test is strict, so resting at exactly 0 during the countdown does not throw the flight
    // back to WAIT.
    if (_curPos < MIN_POS)
    {
        _curPos = MIN_POS;
        curVel = 0.0f;
        // Without this test, ChangeState would notify the listeners again although the flight is
        // already waiting.
        if (curState != OnaraHyperState::WAIT)
            ChangeState(OnaraHyperState::WAIT);
    }
}

void OnaraMainHyper::GetImo()
{
    ++score;
    ShowScore();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(getSE);
    if (OnaraSEMixierHyper* mixer = OnaraSEMixierHyper::Instance.Get())
        mixer->mixRate += 0.01f;
    particleSpeed += 0.05f;
    simulationSpeed += 0.01f;
    particleEmission += 1.0f;
    ApplyParticle();
    // These two speeds are static, so the raise applies at once to the potatoes and clouds already
    // on their way.
    OnaraImoHyper::speed += imoSpeedAddend;
    OnaraCloudHyper::speed += cloudSpeedAddend;
    // From 3.0 the gap shrinks by 0.15 a catch; at 0.45 it is still cut once more, and it stays at
    // about 0.30 after eighteen catches.
    if (cloudEmitDuration >= 0.35f)
        cloudEmitDuration -= 0.15f;
    // From 1.5 the gap comes down to about 0.5 after ten catches.
    if (imoEmmitDuration > 0.5f)
        imoEmmitDuration -= 0.1f;
}

void OnaraMainHyper::ResetGame()
{
    if (OnaraSEMixierHyper* mixer = OnaraSEMixierHyper::Instance.Get())
        mixer->mixRate = 0.0f;
    score = 0;
    ShowScore();
    // The climb ends with the flight: without this the meter would go on rising while the mascot waits.
    curVel = 0.0f;
    // Start ends in this method too, so these starting values replace whatever the fields held
    // before the first flight.
    particleEmission = 3.0f;
    imoEmmitDuration = 1.5f;
    cloudEmitDuration = 3.0f;
    particleSpeed = 20.0f;
    simulationSpeed = 1.0f;
    if (engine::ParticleSystem* jet = mofliParticle.Get())
    {
        // The mascot's GameOver switches the emission off; it has to be on again here, or the jet
        // of the next flight would stay empty.
        jet->Stop();
        jet->emissionEnabled = true;
    }
    // Copies the values just reset into the particle system, which would otherwise keep those of
    // the last flight.
    ApplyParticle();
    imoTime = 1.5f;
    cloudTime = 3.0f;
    ShowCountDown(false);
    OnaraCloudHyper::ChangeState(OnaraCloudHyperState::STOP);
    if (Instantiater* clouds = cloudsInstInstantiater.Get())
        clouds->Instantiate();
    if (EaserMove* ground = groundEaserMove.Get())
    {
        // Stopped before it is moved, so that a move still in progress cannot carry the ground
        // away from its starting place.
        ground->Stop();
        ground->GetTransform().SetPosition(groundInitialPosition);
    }
}

void OnaraMainHyper::ApplyParticle()
{
    engine::ParticleSystem* jet = mofliParticle.Get();
    if (!jet)
        return;
    jet->startSpeed = particleSpeed;
    jet->simulationSpeed = simulationSpeed;
    jet->rateOverTime = particleEmission;
}

void OnaraMainHyper::ShowScore()
{
    if (engine::TextMesh* text = scoreText.Get())
        text->text = std::to_string(score);
}

void OnaraMainHyper::ShowCountDown(bool shown)
{
    if (SequencialObjectController* countDown = countDownObj.Get())
        countDown->GetGameObject().SetActive(shown);
    else if (shown)
        engine::Log::Warning("OnaraMainHyper: " + GetGameObject().Path() + " has no countDownObj");
    if (OnaraCountDownHyper* tick = countDownHyper.Get())
        tick->isPlay = shown;
}

OnaraMofliHyper* OnaraMainHyper::Mofli()
{
    // Searched for on first use and again if the cached reference has died; the result can still
    // be null.
    if (!_mofli)
        _mofli = engine::FindObjectOfType<OnaraMofliHyper>();
    return _mofli.Get();
}
