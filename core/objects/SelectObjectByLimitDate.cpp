/*
 * Decides once, in Awake, which of two objects is active, by comparing the device's date with an
 * optional start and an optional end day. IsOver builds the answer from both limits and asks
 * LimitUsable about each first. A date that changes while the object lives does not switch the two
 * by itself.
 */
#include "core/objects/SelectObjectByLimitDate.h"

#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Log.h"

#include <tuple>

ENGINE_DEFINE_TYPE(SelectObjectByLimitDate)

void SelectObjectByLimitDate::Describe(engine::TypeBuilder<SelectObjectByLimitDate>& type)
{
    type.Field("timeInObj", &SelectObjectByLimitDate::timeInObj)
        .Field("timeOverObj", &SelectObjectByLimitDate::timeOverObj)
        .Field("useStartLimit", &SelectObjectByLimitDate::useStartLimit)
        .Field("startYear", &SelectObjectByLimitDate::startYear)
        .Field("startMouth", &SelectObjectByLimitDate::startMouth)
        .Field("startDay", &SelectObjectByLimitDate::startDay)
        .Field("useEndLimit", &SelectObjectByLimitDate::useEndLimit)
        .Field("endYear", &SelectObjectByLimitDate::endYear)
        .Field("endMouth", &SelectObjectByLimitDate::endMouth)
        .Field("endDay", &SelectObjectByLimitDate::endDay);
}

// True only for a limit that is switched on and is a real calendar date; a switched-off limit is
// never checked, so it gives no warning.
bool SelectObjectByLimitDate::LimitUsable(bool used, int year, int month, int day, const char* which) const
{
    if (!used)
        return false;
    if (engine::DeviceClock::IsValidDate(year, month, day))
        return true;
    // A broken limit is left out rather than hiding the object for good.
    engine::Log::RuntimeWarning(GetGameObject().Path() + ": SelectObjectByLimitDate ignores its " + which +
                                " limit, which is no calendar date: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
    return false;
}

bool SelectObjectByLimitDate::IsOver() const
{
    const engine::LocalDateTime today = engine::DeviceClock::Today();
    // Tuples compare year first, then month, then day: (2024, 1, 31) comes before (2024, 2, 1)
    // although 31 is greater than 1.
    const auto day = std::make_tuple(today.year, today.month, today.day);
    // Strict comparisons here and below keep the limit days inside. With neither limit usable
    // nothing is over; with a start later than the end, every day is.
    const bool beforeStart = LimitUsable(useStartLimit, startYear, startMouth, startDay, "start") &&
                             day < std::make_tuple(startYear, startMouth, startDay);
    const bool afterEnd =
        LimitUsable(useEndLimit, endYear, endMouth, endDay, "end") && std::make_tuple(endYear, endMouth, endDay) < day;
    return beforeStart || afterEnd;
}

void SelectObjectByLimitDate::Awake()
{
    engine::GameObject* in = timeInObj.Get();
    engine::GameObject* over = timeOverObj.Get();
    // Both objects are needed; with one missing, the other keeps the active state it had.
    if (!in || !over)
        return;
    const bool isOver = IsOver();
    in->SetActive(!isOver);
    over->SetActive(isOver);
}
