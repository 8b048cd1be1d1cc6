/*
 * Fills three dropdowns from one static date and writes valid picks back to it. Start selects the
 * entries before it adds the change listeners, so those listeners do not hear the filling. The
 * date belongs to no instance, so a picker made later opens on the last pick.
 */
#include "shell/debug/DebugMenuItemDate.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>
#include <vector>

ENGINE_DEFINE_TYPE(DebugMenuItemDate)

void DebugMenuItemDate::Describe(engine::TypeBuilder<DebugMenuItemDate>& type)
{
    type.Field("yearDropdown", &DebugMenuItemDate::yearDropdown)
        .Field("monthDropdown", &DebugMenuItemDate::monthDropdown)
        .Field("dayDropdown", &DebugMenuItemDate::dayDropdown)
        .Operation("OnChangeValue", &DebugMenuItemDate::OnChangeValue);
}

namespace
{

// Counts up from the first number: 2000 with a count of 30 gives 2000 to 2029, each followed by
// the unit.
std::vector<std::string> NumberedOptions(int first, int count, const std::string& unit)
{
    std::vector<std::string> options;
    for (int i = 0; i < count; ++i)
        options.push_back(std::to_string(first + i) + unit);
    return options;
}

void Fill(engine::Dropdown* dropdown, const std::vector<std::string>& options, int entry)
{
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // A date outside the options takes the nearest entry: the year 2031 asks for entry 31 and gets
    // 29, shown as 2029. The options must not be empty, or the upper bound would fall below the
    // lower.
    dropdown->SetValue(std::clamp(entry, 0, static_cast<int>(options.size()) - 1));
}

} // namespace

engine::LocalDateTime& DebugMenuItemDate::CurrentDate()
{
    static engine::LocalDateTime date = engine::DeviceClock::Today();
    return date;
}

void DebugMenuItemDate::Start()
{
    const engine::LocalDateTime& date = CurrentDate();
    Fill(yearDropdown.Get(), NumberedOptions(FIRST_YEAR, YEAR_COUNT, "年"), date.year - FIRST_YEAR);
    Fill(monthDropdown.Get(), NumberedOptions(1, 12, "月"), date.month - 1);
    Fill(dayDropdown.Get(), NumberedOptions(1, 31, "日"), date.day - 1);
    for (engine::Dropdown* dropdown : {yearDropdown.Get(), monthDropdown.Get(), dayDropdown.Get()})
        if (dropdown)
            dropdown->onValueChanged.listeners.AddListener(*this, &DebugMenuItemDate::OnChangeValue);
}

void DebugMenuItemDate::OnChangeValue(int)
{
    engine::LocalDateTime& date = CurrentDate();
    // A missing dropdown keeps its part of the date.
    const int year = yearDropdown ? FIRST_YEAR + yearDropdown->Value() : date.year;
    // Entries count from zero, so entry 1 is February.
    const int month = monthDropdown ? 1 + monthDropdown->Value() : date.month;
    const int day = dayDropdown ? 1 + dayDropdown->Value() : date.day;
    // The dropdowns go on showing a rejected combination; the next change reads all of them again
    // and may complete a valid date.
    if (!engine::DeviceClock::IsValidDate(year, month, day))
        return;
    date = engine::LocalDateTime{year, month, day};
    engine::Log::Info(engine::DeviceClock::Format(date, "yyyy/MM/dd HH:mm:ss"));
}
