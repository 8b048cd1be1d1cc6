/*
 * Lets the alarm hand be dragged, clicking as it turns, and rings the alarm when the hour hand
 * comes near. Dragging compares the hand with its rotation at the last click, while LateUpdate
 * compares it with the hour hand and keeps the previous frame's gap to spot the moment of arrival.
 */
#include "cards/Clock/ClockHandWake.h"

#include "cards/Clock/ClockHandHour.h"
#include "cards/Clock/ClockMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(ClockHandWake)

void ClockHandWake::Describe(engine::TypeBuilder<ClockHandWake>& type)
{
    type.Field("alarmSE", &ClockHandWake::alarmSE).Field("clickSE", &ClockHandWake::clickSE);
}

float ClockHandWake::AngleBetween(glm::quat a, glm::quat b)
{
    // The dot product of unit quaternions is the cosine of half the angle, so 0.7071 gives 90
    // degrees. abs is needed because q and -q are the same rotation; min keeps rounding above 1
    // from making acos return NaN.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (dot > 0.999999f)
        return 0.0f;
    return glm::degrees(std::acos(dot) * 2.0f);
}

void ClockHandWake::Start()
{
    clickRot = GetTransform().Rotation();
}

void ClockHandWake::OnTouchMoveBegan(engine::PointerEventData&)
{
    if (ClockMain* main = Main())
        main->ResetIdleCountdown();
}

void ClockHandWake::DragUpdate()
{
    TurnTo(PointerAngle());
    const glm::quat rotation = GetTransform().Rotation();
    // Measured from the last click, not along the path, so wobbling within 10 degrees stays
    // silent.
    if (AngleBetween(rotation, clickRot) <= CLICK_DEGREES)
        return;
    clickRot = rotation;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clickSE);
}

void ClockHandWake::LateUpdate()
{
    CheckHandHourRot();
}

void ClockHandWake::CheckHandHourRot()
{
    const ClockHandHour* hour = HourHand();
    if (!hour)
        return;
    lastdt = curdt;
    curdt = AngleBetween(GetTransform().Rotation(), hour->GetTransform().Rotation());
    engine::AudioSource* alarm = alarmSE.Get();
    if (!alarm)
        return;
    // Only the crossing starts the sound, for example 5.5 then 4.5 degrees. lastdt is still 0 on
    // the first check, so hands that start together do not ring.
    if (lastdt >= RING_DEGREES && curdt < RING_DEGREES)
        alarm->Play();
    else if (curdt >= RING_DEGREES && alarm->IsPlaying())
        alarm->Stop();
}

ClockHandHour* ClockHandWake::HourHand()
{
    if (!_hour)
        _hour.Reset(engine::FindObjectOfType<ClockHandHour>());
    return _hour.Get();
}
