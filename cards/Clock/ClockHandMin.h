#pragma once

#include "cards/Clock/ClockHand.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

class ClockHandHour;

// The minute hand: its angle gives the minute; passing 12 moves the hour on or back. It also runs the hands
// back to the real time, one minute per frame.
class ClockHandMin : public ClockHand
{
    ENGINE_TYPE(ClockHandMin, ClockHand)
public:
    int ClockMin = 0; // 0 to 59
    float curAngle = 360.0f;
    float lastAngle = 360.0f;
    bool IsRotInClockWise = false;     // running back forward
    bool IsRotInAntiClockWise = false; // running back backward
    engine::Ref<engine::GameObject> head;
    glm::vec3 lastHeadPos{0.0f};

    void SetClockMinByAngle();
    void SetAngleByClockMin();
    void SetAngleByHourAngle();
    void CheckOver12Min();
    void CheckRotDirection();
    void UpDateMinInClockWise();
    void UpDateMinInAntiClockWise();
    void SetAngle(float angle);

    void OnTouchBegan(engine::PointerEventData& data) override;
    void DragUpdate() override;

protected:
    void Update() override;

private:
    void StepMinute(int delta);
    void StopAtRealTime(bool& flag);
    ClockHandHour* HourHand();

    engine::Ref<ClockHandHour> _hour;
};
