/*
 * Plays the mascot's part in the hyper flight: taps start the countdown or show the effect, and a
 * miss or a clear runs a timed routine. Each routine ends by putting the flight object into END,
 * which after its pause calls SetUp here to make the mascot ready again. isCompleted lets just one
 * ending run per flight, and SetUp is what lowers it.
 */
#include "cards/Onara/OnaraMofliHyper.h"

#include "cards/Onara/OnaraCloudHyper.h"
#include "cards/Onara/OnaraHyperJudgement.h"
#include "cards/Onara/OnaraImoHyper.h"
#include "cards/Onara/OnaraMainHyper.h"
#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/easer/EaserEase.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(OnaraMofliHyper)

void OnaraMofliHyper::Describe(engine::TypeBuilder<OnaraMofliHyper>& type)
{
    type.Field("hyperEffect", &OnaraMofliHyper::hyperEffect)
        .Field("aos", &OnaraMofliHyper::aos)
        .Field("missSE", &OnaraMofliHyper::missSE)
        .Field("fallSE", &OnaraMofliHyper::fallSE)
        .Field("defaultPosition", &OnaraMofliHyper::defaultPosition)
        .Field("countDownFlag", &OnaraMofliHyper::countDownFlag)
        .Field("isCompleted", &OnaraMofliHyper::isCompleted)
        .Operation("SetUp", &OnaraMofliHyper::SetUp)
        .Operation("GameOver", &OnaraMofliHyper::GameOver)
        .Operation("GameClear", &OnaraMofliHyper::GameClear);
}

void OnaraMofliHyper::Start()
{
    fallHandle = AudioHandle{FALL_CHANNEL, AudioType::SE};
    // Captured once at the start; SetUp returns the mascot to this place after each flight.
    defaultPosition = GetTransform().Position();
}

void OnaraMofliHyper::Update()
{
    // A developer key: miss at once.
    if (engine::Input::GetKeyDown("c"))
        GameOver();
}

void OnaraMofliHyper::OnTouchBegan(engine::PointerEventData&)
{
    OnaraMainHyper* main = Main();
    if (main)
    {
        // The flag starts the countdown on the first tap after SetUp. The test for WAIT below
        // covers the other way back, when the height drops below zero and Climb returns to WAIT
        // without SetUp having raised the flag.
        if (countDownFlag)
        {
            main->ChangeState(OnaraHyperState::COUNTDOWN);
            countDownFlag = false;
        }
        if (main->curState == OnaraHyperState::WAIT)
            main->ChangeState(OnaraHyperState::COUNTDOWN);
    }
    // Read after the changes above, so the tap that starts the countdown already shows its pose
    // instead of the effect.
    if (main && main->curState == OnaraHyperState::COUNTDOWN)
        ShowPose(POSE_COUNTDOWN);
    else
        ShowEffect(true);
    if (EaserMove* mover = Mover())
        mover->Stop();
}

void OnaraMofliHyper::OnTouchEnd(engine::PointerEventData&)
{
    ShowEffect(false);
}

void OnaraMofliHyper::SetUp()
{
    OnaraImoHyper::AllClear();
    // The speeds are static and rise with each catch, so they would carry over into the next
    // flight.
    OnaraImoHyper::speed = 1.0f;
    OnaraCloudHyper::AllClear();
    OnaraCloudHyper::speed = 1.0f;
    if (EaserMove* mover = Mover())
        mover->_ease = EaserEase::InCubic;
    OnaraCloudHyper::Setup();
    ShowPose(POSE_WAIT);
    GetTransform().SetPosition(defaultPosition);
    // Both endings switch the collider off, and without it the mascot could catch nothing in the
    // next flight.
    SetBoxCollider(true);
    ShowEffect(false);
    countDownFlag = true;
    if (OnaraHyperJudgement* judgement = OnaraHyperJudgement::Instance.Get())
        judgement->isGameOver = false;
    isCompleted = false;
}

void OnaraMofliHyper::GameOver()
{
    // A second miss during the fall, or one after a clear, would otherwise start another ending on
    // top of the running one.
    if (isCompleted)
        return;
    if (OnaraMainHyper* main = Main())
    {
        main->ChangeState(OnaraHyperState::GAMEOVER);
        // Stops new particles only; ResetGame switches the emission on again.
        if (engine::ParticleSystem* jet = main->mofliParticle.Get())
            jet->emissionEnabled = false;
    }
    isCompleted = true;
    OnaraCloudHyper::Stop();
    engine::Log::Info("GAME OVER...");
    // From here on the falling mascot catches no more potatoes.
    SetBoxCollider(false);
    StartRoutine(GAME_OVER_ROUTINE, GameOverRoutine());
}

// The miss pose holds for 0.6 s, then gravity pulls the mascot down; END follows about 2.2 s after
// the miss, and the flight object waits another half second before it resets.
engine::Routine OnaraMofliHyper::GameOverRoutine()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(missSE);
    ShowPose(POSE_MISS);
    co_await engine::WaitSeconds{0.6f};
    SetGravity(FALL_GRAVITY);
    co_await engine::WaitSeconds{0.1f};
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayManageSE(fallSE, fallHandle);
    // Not awaited, so the fade runs beside the 1.5 s fall; it takes about one second and is over
    // before the sound is stopped.
    StartRoutine(FadeFallSound());
    co_await engine::WaitSeconds{1.5f};
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(fallHandle);
    // SetUp moves the mascot back but leaves the gravity alone, so it has to be cleared here.
    SetGravity(0.0f);
    if (OnaraMainHyper* main = Main())
        main->ChangeState(OnaraHyperState::END);
}

engine::Routine OnaraMofliHyper::FadeFallSound()
{
    // Loses one unit of volume a second whatever the frame rate, at 60 frames a second about 0.017
    // a frame. The last volume set may lie just above zero; the caller's StopManageSE ends the
    // sound for good.
    for (float volume = 1.0f; volume >= 0.0f; volume -= engine::Time::deltaTime())
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->SetVolumeSE(fallHandle, volume);
        co_await engine::WaitEndOfFrame{};
    }
}

void OnaraMofliHyper::GameClear()
{
    if (isCompleted)
        return;
    engine::Log::Info("GAME CLEAR!");
    isCompleted = true;
    SetBoxCollider(false);
    StartRoutine(GAME_CLEAR_ROUTINE, GameClearRoutine());
}

// Glides to the centre, rests for a second, then leaves through the top. The flight object is told
// nothing before the END on the last line, so it keeps its state during all of this.
engine::Routine OnaraMofliHyper::GameClearRoutine()
{
    co_await engine::WaitSeconds{0.5f};
    if (EaserMove* mover = Mover())
    {
        mover->tgtPos = glm::vec3(0.0f);
        mover->EaseMove();
    }
    // The mover is fetched anew each frame, so the wait also ends if the component disappears
    // meanwhile.
    while (Mover() && Mover()->isMoving)
        co_await engine::NextFrame{};
    co_await engine::WaitSeconds{1.0f};
    if (EaserMove* mover = Mover())
    {
        mover->tgtPos = glm::vec3(0.0f, 20.0f, 0.0f);
        // InBack draws back a little before it shoots off, and the clouds are sent on their way
        // 0.3 s into that move.
        mover->_ease = EaserEase::InBack;
        mover->EaseMove();
    }
    co_await engine::WaitSeconds{0.3f};
    OnaraCloudHyper::FastMoveUp();
    while (Mover() && Mover()->isMoving)
        co_await engine::NextFrame{};
    // Reached only after the mover has come to rest, so the reset does not cut the exit short.
    if (OnaraMainHyper* main = Main())
        main->ChangeState(OnaraHyperState::END);
}

void OnaraMofliHyper::ShowPose(int pose)
{
    if (ActiveObjectSelector* selector = aos.Get())
        selector->SelectObjectByIndex(pose);
}

void OnaraMofliHyper::ShowEffect(bool shown)
{
    if (engine::GameObject* effect = hyperEffect.Get())
        effect->SetActive(shown);
}

void OnaraMofliHyper::SetBoxCollider(bool on)
{
    if (engine::BoxCollider2D* box = GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(on);
}

void OnaraMofliHyper::SetGravity(float scale)
{
    if (engine::Rigidbody2D* body = Body())
        body->SetGravityScale(scale);
}

OnaraMainHyper* OnaraMofliHyper::Main()
{
    // This lookup and the two below cache their result and repeat the search once the reference is
    // dead; callers still have to allow for null.
    if (!_main)
        _main = engine::FindObjectOfType<OnaraMainHyper>();
    return _main.Get();
}

engine::Rigidbody2D* OnaraMofliHyper::Body()
{
    if (!_body)
        _body = GetComponent<engine::Rigidbody2D>();
    return _body.Get();
}

EaserMove* OnaraMofliHyper::Mover()
{
    if (!_easerMove)
        _easerMove = GetComponent<EaserMove>();
    return _easerMove.Get();
}
