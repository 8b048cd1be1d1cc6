/*
 * Turns the second hand to the current second and plays a tick whenever its angle changes. The
 * second comes from ClockMain's dateTime, or straight from the device clock when there is no
 * ClockMain. Each frame notes the old angle, moves the hand and compares the two: the angle falls
 * as the seconds pass, so a rise means a new minute and steps the minute hand.
 */
#include "cards/Clock/ClockHandSec.h"

#include "cards/Clock/ClockHandMin.h"
#include "cards/Clock/ClockMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ClockHandSec)

void ClockHandSec::Describe(engine::TypeBuilder<ClockHandSec>& type)
{
    type.Field("secSound", &ClockHandSec::secSound);
}

void ClockHandSec::Start()
{
    const ClockMain* main = Main();
    const int second = main ? main->dateTime.second : engine::DeviceClock::Now().second;
    // Six degrees a second, counted down: second 15 gives 270, second 0 gives 360. Setting
    // prevAngle first keeps the opening placement silent.
    prevAngle = 360.0f - 6.0f * static_cast<float>(second);
    SetDateTimeSec();
}

void ClockHandSec::SetDateTimeSec()
{
    const ClockMain* main = Main();
    const int second = main ? main->dateTime.second : engine::DeviceClock::Now().second;
    const float angle = 360.0f - 6.0f * static_cast<float>(second);
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    // Compared with the computed angle, not the transform's: 360 reads back as 0 and would tick on
    // every frame of second 0.
    if (angle != prevAngle)
    {
        // No handle: each tick takes a fresh channel, so a long tick never cuts the next.
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayManageSE(secSound);
    }
    prevAngle = angle;
}

void ClockHandSec::Update()
{
    lastAngle = GetTransform().LocalEulerAngles().z;
    SetDateTimeSec();
    // 12 o'clock reads back as 0, so this is the step from second 0 to 1, not from 59 to 0.
    if (GetTransform().LocalEulerAngles().z > lastAngle)
        if (ClockHandMin* min = MinHand())
            min->UpDateMinInClockWise();
}

ClockMain* ClockHandSec::Main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ClockMain>());
    return _main.Get();
}

ClockHandMin* ClockHandSec::MinHand()
{
    if (!_min)
        _min.Reset(engine::FindObjectOfType<ClockHandMin>());
    return _min.Get();
}
