#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Shows one object inside a period of days and another outside it; both limit days count as inside.
class SelectObjectByLimitDate : public engine::Behaviour
{
    ENGINE_TYPE(SelectObjectByLimitDate, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> timeInObj;
    engine::Ref<engine::GameObject> timeOverObj;
    bool useStartLimit = false;
    int startYear = 2000;
    int startMouth = 1;
    int startDay = 1;
    bool useEndLimit = false;
    int endYear = 2000;
    int endMouth = 1;
    int endDay = 1;

    bool IsOver() const; // today against the limits in use

protected:
    void Awake() override;

private:
    bool LimitUsable(bool used, int year, int month, int day, const char* which) const;
};
