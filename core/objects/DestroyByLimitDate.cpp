/*
 * Compares today's date with an optional start and end once, at creation, and destroys the object
 * if the day lies outside. An object that passes is not checked again, so it stays even if the end
 * goes by while it lives.
 */
#include "core/objects/DestroyByLimitDate.h"

#include "core/scenes/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Log.h"

#include <string>
#include <tuple>

ENGINE_DEFINE_TYPE(DestroyByLimitDate)

void DestroyByLimitDate::Describe(engine::TypeBuilder<DestroyByLimitDate>& type)
{
    type.Field("useStartLimit", &DestroyByLimitDate::useStartLimit)
        .Field("startYear", &DestroyByLimitDate::startYear)
        .Field("startMonth", &DestroyByLimitDate::startMonth)
        .Field("startDay", &DestroyByLimitDate::startDay)
        .Field("useEndLimit", &DestroyByLimitDate::useEndLimit)
        .Field("endYear", &DestroyByLimitDate::endYear)
        .Field("endMonth", &DestroyByLimitDate::endMonth)
        .Field("endDay", &DestroyByLimitDate::endDay);
}

bool DestroyByLimitDate::LimitUsable(bool used, int year, int month, int day, const char* which) const
{
    // A limit that is switched off is not validated, so its fields may hold anything without a
    // warning.
    if (!used)
        return false;
    if (engine::DeviceClock::IsValidDate(year, month, day))
        return true;
    // A broken limit is left out rather than removing the object for good.
    engine::Log::RuntimeWarning(GetGameObject().Path() + ": DestroyByLimitDate ignores its " + which +
                                " limit, which is no calendar date: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
    return false;
}

void DestroyByLimitDate::Awake()
{
    const engine::LocalDateTime today = GameManager::Today();
    // Tuples compare year first, then month, then day. With an end month of 3 and day 31 in the
    // same year, day 31 is kept because equal is not less, while day 1 of month 4 is removed.
    const auto day = std::make_tuple(today.year, today.month, today.day);
    const bool beforeStart = LimitUsable(useStartLimit, startYear, startMonth, startDay, "start") &&
                             day < std::make_tuple(startYear, startMonth, startDay);
    // Once the start limit has decided, the end limit is neither checked nor warned about.
    const bool afterEnd = !beforeStart && LimitUsable(useEndLimit, endYear, endMonth, endDay, "end") &&
                          std::make_tuple(endYear, endMonth, endDay) < day;
    if (beforeStart || afterEnd)
        engine::Destroy(GetGameObject());
}
