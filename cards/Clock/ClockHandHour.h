#pragma once

#include "cards/Clock/ClockHand.h"
#include "cards/Clock/ClockTimeState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

class ClockHandMin;

// The hour hand: its angle gives the hour, the morning/afternoon count the half of the day; turning it drags
// the minute hand round with it.
class ClockHandHour : public ClockHand
{
    ENGINE_TYPE(ClockHandHour, ClockHand)
public:
    ClockTimeState timestate = ClockTimeState::morning;
    int ClockHour = 0; // 0 to 23
    float curAngle = 360.0f;
    float lastAngle = 360.0f;
    engine::Ref<engine::GameObject> head; // at the tip of the hand
    glm::vec3 lastHeadPos{0.0f};

    void SetClockHourByAngle();
    void SetAngleByClockTime();
    void SetAngleByMinAngle();
    void CheckOver12Hour();
    void UpDateHourInClockWise();
    void UpDateHourInAntiClockWise();
    // Turns the hand, remembering where it was for the passing-12 test.
    void SetAngle(float angle);

    void OnTouchBegan(engine::PointerEventData& data) override;
    void DragUpdate() override;

private:
    void StepHour(int delta);
    ClockHandMin* MinHand();

    engine::Ref<ClockHandMin> _min;
};
