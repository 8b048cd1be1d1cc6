#pragma once

#include "engine/object/Behaviour.h"

// Removes its object at creation outside a period of days; both limit days count as inside.
class DestroyByLimitDate : public engine::Behaviour
{
    ENGINE_TYPE(DestroyByLimitDate, engine::Behaviour)
public:
    bool useStartLimit = false;
    int startYear = 2000;
    int startMonth = 1;
    int startDay = 1;
    bool useEndLimit = false;
    int endYear = 2000;
    int endMonth = 1;
    int endDay = 1;

protected:
    void Awake() override;

private:
    bool LimitUsable(bool used, int year, int month, int day, const char* which) const;
};
