/*
 * Runs a lamp with two switches and a spring on its size. The top switch starts a routine that
 * darkens the room, speaks and brings the light back; the under switch only lifts the dark. IsDark
 * links the routine to the touch handlers: while it is set, lifting the finger leaves the pose
 * alone. The spring works apart from this, in FixedUpdate, on the scale that a press has set.
 */
#include "cards/Button/ButtonLampButton.h"

#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ButtonLampButton)

void ButtonLampButton::Describe(engine::TypeBuilder<ButtonLampButton>& type)
{
    type.Field("voiceClip", &ButtonLampButton::voiceClip)
        .Field("touchClip", &ButtonLampButton::touchClip)
        .Field("activeObjectSelector", &ButtonLampButton::activeObjectSelector)
        .Field("darkImage", &ButtonLampButton::darkImage)
        .Field("flashImage", &ButtonLampButton::flashImage)
        .Field("defScale", &ButtonLampButton::defScale)
        .Field("tgtScale", &ButtonLampButton::tgtScale)
        .Field("scaleVel", &ButtonLampButton::scaleVel)
        .Field("IsDark", &ButtonLampButton::IsDark)
        .Operation("OnTouchTopButton", &ButtonLampButton::OnTouchTopButton)
        .Operation("OnTouchUnderButton", &ButtonLampButton::OnTouchUnderButton)
        .Operation("OnTouchEnd", &ButtonLampButton::OnTouchEnd)
        .Operation("SwitchOnTopButton", &ButtonLampButton::SwitchOnTopButton)
        .Operation("SwitchOnUnderButton", &ButtonLampButton::SwitchOnUnderButton);
}

void ButtonLampButton::Start()
{
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
    HideIfShown(darkImage.Get());
}

void ButtonLampButton::Swell()
{
    GetTransform().SetLocalScale(glm::vec3(defScale));
}

void ButtonLampButton::OnTouchTopButton(engine::PointerEventData*)
{
    // Comes before the count, so the lamp swells even when this press blows up the board.
    Swell();
    PressRule([this] { SwitchOnTopButton(); });
}

void ButtonLampButton::OnTouchUnderButton(engine::PointerEventData*)
{
    Swell();
    PressRule([this] { SwitchOnUnderButton(); });
}

void ButtonLampButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
    // In the dark the pose belongs to GetDark, which shows the rest pose itself at the end.
    if (!IsDark)
        ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonLampButton::Test()
{
    // Takes the under switch's path without swelling the lamp, so it does not start a darkness.
    PressRule([this] { SwitchOnUnderButton(); });
}

void ButtonLampButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonLampButton::Explode()
{
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonLampButton::SwitchOn()
{
    // The roulette's winner arrives here, so a winning lamp goes dark.
    SwitchOnTopButton();
}

void ButtonLampButton::SwitchOnTopButton()
{
    PlayOn(touchClip, touchSEHandle);
    ShowPose(activeObjectSelector.Get(), POSE_TOP_ON);
    RestartRoutine(getDarkCoroutine, GetDark());
}

// The dark lasts 1 + 5 = 6 s in all, the second part counted from the start of the voice. Another
// press on the top switch starts the whole time again.
engine::Routine ButtonLampButton::GetDark()
{
    IsDark = true;
    SetActive(darkImage.Get(), true);
    co_await engine::WaitSeconds(DARK_TO_VOICE);
    PlayOn(voiceClip.GetClipRandom(), voiceSEHandle);
    co_await engine::WaitSeconds(VOICE_TO_LIGHT);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
    SetActive(darkImage.Get(), false);
    IsDark = false;
}

void ButtonLampButton::SwitchOnUnderButton()
{
    // A darkness already running goes on: its voice and its end still come.
    PlayOn(touchClip, touchSEHandle);
    ShowPose(activeObjectSelector.Get(), POSE_UNDER_ON);
    SetActive(darkImage.Get(), false);
    IsDark = false;
}

void ButtonLampButton::FixedUpdate()
{
    engine::Transform& transform = GetTransform();
    if (transform.LocalScale().x == tgtScale)
        return;
    // Both must be small. From 1.1 the third step lands near 0.9994, within 0.01 of the target,
    // but moves at about -0.039, so the lamp swings on through. Setting the exact size lets the
    // equality test above end the work on later steps.
    if (std::abs(tgtScale - transform.LocalScale().x) < SPRING_SNAP && std::abs(scaleVel) < SPRING_SNAP)
    {
        transform.SetLocalScale(glm::vec3(tgtScale));
        scaleVel = 0.0f;
    }
    const float x = transform.LocalScale().x;
    // From 1.1 at rest: (0 - 0.1 × 0.3) × 0.8 = -0.024, giving 1.076; the next step moves by
    // -0.0374 to about 1.0386. Damping below 1 makes the swing die out.
    scaleVel = (scaleVel + (tgtScale - x) * SPRING_PULL) * SPRING_DAMPING;
    transform.SetLocalScale({x + scaleVel, x + scaleVel, 1.0f});
}

void ButtonLampButton::Reset()
{
    StopSound(voiceSEHandle);
    StopSound(touchSEHandle);
    StopRoutineField(getDarkCoroutine);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
    // GetDark, stopped halfway, never reaches its own ending, so the dark image and the flag are
    // put back here.
    SetActive(darkImage.Get(), false);
    IsDark = false;
}
