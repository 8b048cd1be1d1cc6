/*
 * Counts blossom taps within a time window: an ordinary tap bursts one blossom and may drop
 * something from the tree, while enough taps in one window make all the blossoms fall.
 * IsFallingBlossoms lasts from the start of that fall until Reset, whereas
 * IsPlayingFallBlossomsAnim ends by itself after the tail, and only then does a touch on the front
 * collider reset the tree. Apart from the taps, Update turns a loud microphone signal into a gust
 * of petals.
 */
#include "cards/CherryBlossoms/CherryBlossomsMain.h"

#include "cards/CherryBlossoms/CherryBlossomsBlossom.h"
#include "cards/CherryBlossoms/CherryBlossomsIFallObj.h"
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"
#include "core/audio/AudioManager.h"
#include "core/audio/MicrophoneInput.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(CherryBlossomsMain)

void CherryBlossomsMain::Describe(engine::TypeBuilder<CherryBlossomsMain>& type)
{
    type.Field("activeObjectSelector", &CherryBlossomsMain::activeObjectSelector)
        .Field("blossoms", &CherryBlossomsMain::blossoms)
        .Field("frontCollider", &CherryBlossomsMain::frontCollider)
        .Field("blossomTouchSE", &CherryBlossomsMain::blossomTouchSE)
        .Field("blossomsFallSE", &CherryBlossomsMain::blossomsFallSE)
        .Field("kotoSE", &CherryBlossomsMain::kotoSE)
        .Field("IsFallingBlossoms", &CherryBlossomsMain::IsFallingBlossoms)
        .Field("IsPlayingFallBlossomsAnim", &CherryBlossomsMain::IsPlayingFallBlossomsAnim)
        .Field("microphoneInput", &CherryBlossomsMain::microphoneInput)
        .Field("volumeThreshold", &CherryBlossomsMain::volumeThreshold)
        .Field("blessParticle", &CherryBlossomsMain::blessParticle)
        .Field("blessSE", &CherryBlossomsMain::blessSE)
        .Field("touchCount", &CherryBlossomsMain::touchCount)
        .Operation("TouchBlossomRandom", &CherryBlossomsMain::TouchBlossomRandom)
        .Operation("TouchFrontCollider", &CherryBlossomsMain::TouchFrontCollider)
        .Operation("PlayFallObj", &CherryBlossomsMain::PlayFallObj)
        .Operation("ResetCurFallObj", &CherryBlossomsMain::ResetCurFallObj)
        .Operation("Reset", &CherryBlossomsMain::Reset);
}

void CherryBlossomsMain::Start()
{
    if (frontCollider)
        frontCollider->SetActive(false);
}

void CherryBlossomsMain::Update()
{
    const MicrophoneInput* microphone = microphoneInput.Get();
    engine::ParticleSystem* gust = blessParticle.Get();
    // The playing gust is its own guard: a long noise gives one gust after another and not a new
    // one each frame. None starts during a mass fall or before the Reset that follows it.
    if (!microphone || !gust || microphone->loudness <= volumeThreshold || IsFallingBlossoms || gust->IsPlaying())
        return;
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySE(blessSE);
        audio->PlaySE(kotoSE);
    }
    gust->Play();
}

void CherryBlossomsMain::TouchBlossom(CherryBlossomsBlossom* blossom)
{
    // The tap that sets off the mass fall gives no chime, burst or fallen object of its own.
    if (CountTap())
        return;
    if (AudioManager* audio = AudioManager::Instance())
    {
        const AudioHandle chime = audio->PlayManageSE(blossomTouchSE);
        audio->SetVolumeSE(chime, BLOSSOM_VOLUME);
        audio->PlaySE(kotoSE);
    }
    // The blossom may be null, as TouchBlossomRandom passes on whatever its entry holds; the tap
    // has still been counted and heard.
    if (blossom)
        if (engine::ParticleSystem* petals = blossom->particle())
            petals->Play();
    PlayFallObj();
}

bool CherryBlossomsMain::CountTap()
{
    // A window whose 2 s are over leaves its handle behind; it no longer counts as open.
    if (!_windowRunning && _windowRoutine)
        _windowRoutine = {};
    if (!_windowRoutine)
    {
        // The first tap opens the window and counts as 1. Later taps do not prolong it.
        touchCount = 1;
        _windowRoutine = StartRoutine(WindowRoutine());
        return false;
    }
    // Compares the count before this tap and then raises it. If MASS_FALL_TAPS were 5, the fifth
    // tap would find 4 and go on.
    if (touchCount++ != MASS_FALL_TAPS - 1)
        return false;
    // Closing the window makes the next tap start a new count from 1.
    StopWindow();
    StopRoutine(_fallRoutine);
    _fallRoutine = StartRoutine(FallBlossomsRoutine());
    return true;
}

engine::Routine CherryBlossomsMain::WindowRoutine()
{
    // Set before the wait, because CountTap takes a handle without this flag for a window that is
    // over.
    _windowRunning = true;
    co_await engine::WaitSeconds{WINDOW_SECONDS};
    _windowRunning = false;
}

void CherryBlossomsMain::StopWindow()
{
    // The stopped routine never reaches its own end, so what it would clear is cleared here.
    StopRoutine(_windowRoutine);
    _windowRoutine = {};
    _windowRunning = false;
}

void CherryBlossomsMain::TouchBlossomRandom()
{
    if (blossoms.empty())
        return;
    const int index = engine::Random::Range(0, static_cast<int>(blossoms.size()));
    TouchBlossom(blossoms[static_cast<std::size_t>(index)].Get());
}

void CherryBlossomsMain::PlayFallObj()
{
    const CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance();
    ActiveObjectSelector* selector = activeObjectSelector.Get();
    // A state other than DEFAULT means the mascot is still busy with an earlier object or saddened
    // by the fall.
    if (!mofli || !selector || mofli->state != CherryBlossomsMofliState::DEFAULT)
        return;
    // A draw below FALL_OBJ_CHANCE ends here, so a larger value makes drops rarer: at 70, a draw
    // of 0.3 drops nothing and 0.8 goes on.
    if (engine::Random::Value() * 100.0f < FALL_OBJ_CHANCE || selector->objArray.empty())
        return;
    const int index = engine::Random::Range(0, static_cast<int>(selector->objArray.size()));
    engine::GameObject* object = selector->objArray[static_cast<std::size_t>(index)].Get();
    CherryBlossomsIFallObj* fall = object ? object->GetComponent<CherryBlossomsIFallObj>() : nullptr;
    // Checked before the selection changes, so an entry that cannot fall is never shown.
    if (!fall)
    {
        engine::Log::Warning(GetGameObject().Path() + ": fall object " + std::to_string(index) +
                             " has nothing that falls; skipped");
        return;
    }
    // Selected before it plays, since ResetCurFallObj later finds the object to reset through the
    // selector's curObj.
    selector->SelectObjectByIndex(index);
    fall->Play();
}

void CherryBlossomsMain::ResetCurFallObj()
{
    ActiveObjectSelector* selector = activeObjectSelector.Get();
    if (!selector)
        return;
    // The reset has to come before the default is selected, while curObj still refers to the
    // fallen object.
    if (engine::GameObject* current = selector->curObj.Get())
        if (CherryBlossomsIFallObj* fall = current->GetComponent<CherryBlossomsIFallObj>())
            fall->Reset();
    selector->SelectDefaultObject();
}

void CherryBlossomsMain::ResetFallObjs()
{
    ActiveObjectSelector* selector = activeObjectSelector.Get();
    if (!selector)
        return;
    for (std::size_t i = 0; i < selector->objArray.size(); ++i)
    {
        // Each object is selected in turn, so its Reset runs while it is the one shown; the
        // default comes back after the loop.
        selector->SelectObjectByIndex(static_cast<int>(i));
        if (engine::GameObject* object = selector->objArray[i].Get())
            if (CherryBlossomsIFallObj* fall = object->GetComponent<CherryBlossomsIFallObj>())
                fall->Reset();
    }
    selector->SelectDefaultObject();
}

engine::Routine CherryBlossomsMain::FallBlossomsRoutine()
{
    IsFallingBlossoms = true;
    IsPlayingFallBlossomsAnim = true;
    if (frontCollider)
        frontCollider->SetActive(true);
    // An object still on its way would otherwise finish its run and reset the mascot in the middle
    // of the mass fall.
    ResetFallObjs();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(blossomsFallSE);
    for (std::size_t i = 0; i < blossoms.size(); ++i)
    {
        // The pause lies between blossoms and not after the last: ten of them take nine pauses. An
        // empty entry still uses up its own.
        if (i > 0)
            co_await engine::WaitSeconds{FALL_STAGGER};
        if (CherryBlossomsBlossom* blossom = blossoms[i].Get())
            blossom->Fall();
    }
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->Sad();
    // Until this is over, touches on the front collider have no effect, so the last flowers get
    // time to land.
    co_await engine::WaitSeconds{FALL_TAIL};
    IsPlayingFallBlossomsAnim = false;
}

void CherryBlossomsMain::TouchFrontCollider()
{
    if (!IsPlayingFallBlossomsAnim)
        Reset();
}

void CherryBlossomsMain::Reset()
{
    StopWindow();
    // Keeps blossoms whose turn has not come from dropping after the reset; those already falling
    // are stopped by their own Reset below.
    StopRoutine(_fallRoutine);
    _fallRoutine = {};
    if (engine::ParticleSystem* gust = blessParticle.Get(); gust && gust->IsPlaying())
        gust->Stop();
    if (frontCollider)
        frontCollider->SetActive(false);
    for (const auto& blossom : blossoms)
        if (blossom)
            blossom->Reset();
    ResetFallObjs();
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->Reset();
    IsFallingBlossoms = false;
}
