#pragma once

#include "core/base/SerializableDateTime.h"
#include "engine/object/Behaviour.h"

// Keeps its object for a number of days from a base time, then hides it.
class VisibilityTimer : public engine::Behaviour
{
    ENGINE_TYPE(VisibilityTimer, engine::Behaviour)
public:
    SerializableDateTime baseTime;
    int lifeTimeDay = 0;

    // Days, with the fraction of the day, from `from` to `to`.
    static double ElapsedDays(const engine::LocalDateTime& from, const engine::LocalDateTime& to);

protected:
    void Start() override;
};
