/*
 * Runs the board as a whole: it counts presses, plays the blast and sweeps the roulette's light
 * over the buttons. Start turns the authored objects into a button list, and the loops here reach
 * the buttons through ButtonAt, which lets empty places be skipped. The blast and the roulette are
 * routines that start a blinking routine and wait for it; IsExploding and IsRouletting stay true
 * meanwhile and keep the touch catcher from being tapped away. The last button lit by the roulette
 * is switched on directly, without passing through the press count.
 */
#include "cards/Button/ButtonButtonManager.h"

#include "cards/Button/ButtonButtonBase.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ButtonButtonManager)

namespace
{

// Waits until `due` on the game clock, moved on by `seconds` first: a run of short waits keeps to their sum instead
// of gathering each one's rounding up to a whole frame (0.08 s is 4.8 frames).
engine::WaitSeconds Until(double& due, float seconds)
{
    // The wait is measured from the planned time, not from now. With due at 10.00 and 0.08 s steps
    // the plan is 10.08, then 10.16; if the first wait ends at 10.083, the second lasts only 0.077
    // s.
    due += seconds;
    return engine::WaitSeconds(static_cast<float>(due - engine::Time::time()));
}

} // namespace

void ButtonButtonManager::Describe(engine::TypeBuilder<ButtonButtonManager>& type)
{
    // The button list, the sound handles and the routine handles are left out: they are filled
    // while the board runs.
    type.Field("buttonObjs", &ButtonButtonManager::buttonObjs)
        .Field("explodeSequence", &ButtonButtonManager::explodeSequence)
        .Field("frontCollider", &ButtonButtonManager::frontCollider)
        .Field("blinkClip", &ButtonButtonManager::blinkClip)
        .Field("explodeClip", &ButtonButtonManager::explodeClip)
        .Field("voiceClip", &ButtonButtonManager::voiceClip)
        .Field("IsExploding", &ButtonButtonManager::IsExploding)
        .Field("IsRouletting", &ButtonButtonManager::IsRouletting)
        .Field("curTouchButtonCount", &ButtonButtonManager::curTouchButtonCount)
        .Operation("IsOverTouchButtonCount", &ButtonButtonManager::IsOverTouchButtonCount)
        .Operation("SubTouchButtonCount", &ButtonButtonManager::SubTouchButtonCount)
        .Operation("Explode", &ButtonButtonManager::Explode)
        .Operation("TouchBeganFrontCollider", &ButtonButtonManager::TouchBeganFrontCollider)
        .Operation("ResetAllButton", &ButtonButtonManager::ResetAllButton)
        .Operation("RouletteCoroutine", &ButtonButtonManager::RouletteCoroutine)
        .Operation("BlinkAll", &ButtonButtonManager::BlinkAll)
        .Operation("BlinkRoulette", &ButtonButtonManager::BlinkRoulette)
        .Operation("Reset", &ButtonButtonManager::Reset);
}

void ButtonButtonManager::Start()
{
    buttons.clear();
    // An empty object, or one without a button component, still takes a place, so indexes here
    // match those of buttonObjs.
    for (const auto& object : buttonObjs)
        buttons.emplace_back(object ? object->GetComponent<ButtonButtonBase>() : nullptr);
}

void ButtonButtonManager::Update()
{
    if (!engine::Input::GetKeyDown("e"))
        return;
    for (int i = 0; i < ButtonCount(); ++i)
        if (ButtonButtonBase* button = ButtonAt(i))
            button->Test();
}

// Gives null for an index out of range and for an empty place alike, so callers test the result
// before using it.
ButtonButtonBase* ButtonButtonManager::ButtonAt(int index) const
{
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    return buttons[static_cast<std::size_t>(index)].Get();
}

bool ButtonButtonManager::IsOverTouchButtonCount()
{
    // The question changes the count: a press is added even when the answer is yes, and
    // SubTouchButtonCount is its counterpart.
    ++curTouchButtonCount;
    return curTouchButtonCount > MAX_HELD_BUTTONS;
}

void ButtonButtonManager::SubTouchButtonCount()
{
    --curTouchButtonCount;
}

void ButtonButtonManager::Explode()
{
    // A further press during the blast ends here, so the running sequence is not started over.
    if (IsExploding)
        return;
    IsExploding = true;
    if (frontCollider)
        frontCollider->SetActive(true);
    if (explodeCoroutine)
        StopRoutine(explodeCoroutine);
    explodeCoroutine = StartRoutine(ExplodeCoroutine());
}

// The blast lasts about 6.85 s: 2.85 s of blinking, 2 s from the bang to the voice and 2 s more to
// the end.
engine::Routine ButtonButtonManager::ExplodeCoroutine()
{
    // Gags are stopped before anything else. One still running would later put its button back to
    // the rest pose, over the blasted one.
    ResetAllButton();
    AudioManager* audio = AudioManager::Instance();
    if (audio)
        blinkSEHandle = audio->PlayManageSE(blinkClip, blinkSEHandle);
    if (blinkAllCoroutine)
        StopRoutine(blinkAllCoroutine);
    blinkAllCoroutine = StartRoutine(BlinkAll(BLAST_BLINKS, BLAST_BLINK_INTERVAL));
    co_await blinkAllCoroutine;

    // Fetched anew after the wait, since a pointer taken before it may no longer be current.
    audio = AudioManager::Instance();
    if (audio)
        explodeSEHandle = audio->PlayManageSE(explodeClip, explodeSEHandle);
    if (explodeSequence)
        explodeSequence->PlaySequence("play");
    for (int i = 0; i < ButtonCount(); ++i)
        if (ButtonButtonBase* button = ButtonAt(i))
            button->Explode();
    co_await engine::WaitSeconds(BLAST_TO_VOICE);

    audio = AudioManager::Instance();
    if (audio)
        voiceSEHandle = audio->PlayManageSE(voiceClip.GetCurClip(), voiceSEHandle);
    co_await engine::WaitSeconds(VOICE_TO_END);

    // The catcher stays over the blasted board until the child taps it.
    curTouchButtonCount = 0;
    // Until this is cleared, a tap on the catcher does nothing and another Explode is ignored.
    IsExploding = false;
}

void ButtonButtonManager::SetFlashAll(bool active)
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (ButtonButtonBase* button = ButtonAt(i))
            button->SetFlashImage(active);
}

// Ends with the lights off and without a last dark wait. Ten blinks at 0.15 s make ten lit and
// nine dark spans, 19 × 0.15 = 2.85 s.
engine::Routine ButtonButtonManager::BlinkAll(int count, float interval)
{
    double due = engine::Time::time();
    int blinks = 0;
    while (true)
    {
        SetFlashAll(true);
        co_await Until(due, interval);
        SetFlashAll(false);
        if (++blinks >= count)
            break;
        co_await Until(due, interval);
    }
}

void ButtonButtonManager::TouchBeganFrontCollider()
{
    // While either show runs the tap is dropped, so the catcher stays up and the buttons are not
    // reset in the middle of it.
    if (IsExploding || IsRouletting)
        return;
    ResetAllButton();
    if (frontCollider)
        frontCollider->SetActive(false);
}

void ButtonButtonManager::ResetAllButton()
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (ButtonButtonBase* button = ButtonAt(i))
            button->Reset();
}

engine::Routine ButtonButtonManager::WaitForManagedSE(std::optional<AudioHandle> handle)
{
    // One physics step passes before the first check, so even an empty handle makes the caller
    // wait that long.
    co_await engine::WaitPhysicsStep{};
    while (true)
    {
        AudioManager* audio = AudioManager::Instance();
        if (!handle || !audio || !audio->IsPlayingSE(handle))
            break;
        co_await engine::WaitPhysicsStep{};
    }
}

engine::Routine ButtonButtonManager::RouletteCoroutine()
{
    // The catcher goes up before the sweep starts; BlinkRoulette takes it down again once the
    // winner is settled.
    if (frontCollider)
        frontCollider->SetActive(true);
    IsRouletting = true;
    if (blinkRandomCoroutine)
        StopRoutine(blinkRandomCoroutine);
    blinkRandomCoroutine = StartRoutine(BlinkRoulette(SWEEP_HOPS, SWEEP_INTERVAL));
    co_await blinkRandomCoroutine;
    IsRouletting = false;
}

engine::Routine ButtonButtonManager::BlinkRoulette(int count, float interval)
{
    const int size = ButtonCount();
    // Leaves before the random draw and the modulo below, which would divide by zero on an empty
    // board.
    if (size == 0)
        co_return;
    double due = engine::Time::time();
    int hops = 0;
    int index = engine::Random::Range(0, size);
    const auto flash = [this](int at, bool active)
    {
        if (ButtonButtonBase* button = ButtonAt(at))
            button->SetFlashImage(active);
    };
    flash(index, true);
    co_await Until(due, interval);
    // The comparison includes count, so 8 gives nine steps. On a board of six, a start at index 2
    // ends at (2 + 9) % 6 = 5.
    while (hops <= count)
    {
        flash(index, false);
        index = (index + 1) % size;
        ++hops;
        co_await Until(due, interval);
        flash(index, true);
        co_await Until(due, interval);
    }

    // The winner is lit on arrival here. Five turns off with four turns on between them leave it
    // dark, and the break skips the wait after the last one.
    int flashes = 0;
    co_await Until(due, WINNER_FLASH);
    while (true)
    {
        flash(index, false);
        if (++flashes >= WINNER_FLASHES)
            break;
        co_await Until(due, WINNER_FLASH);
        flash(index, true);
        co_await Until(due, WINNER_FLASH);
    }

    // The board is opened before the winner starts, so its gag runs with the buttons free to be
    // touched.
    if (frontCollider)
        frontCollider->SetActive(false);
    // SwitchOn is called without PressRule, so the winner adds nothing to the finger count and
    // cannot set off the blast.
    if (ButtonButtonBase* winner = ButtonAt(index))
        winner->SwitchOn();
    flash(index, false);
}

void ButtonButtonManager::Reset()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->StopManageSE(blinkSEHandle);
        audio->StopManageSE(explodeSEHandle);
        audio->StopManageSE(voiceSEHandle);
    }
    // The handles are emptied whether or not an audio manager was there to stop the sounds.
    blinkSEHandle.reset();
    explodeSEHandle.reset();
    voiceSEHandle.reset();
    for (engine::RoutineHandle* routine : {&blinkAllCoroutine, &blinkRandomCoroutine, &explodeCoroutine})
    {
        if (*routine)
            StopRoutine(*routine);
        *routine = {};
    }
}
