#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/platform/DeviceClock.h"

namespace engine
{
class Dropdown;
}

// A developer's date picker of year, month and day dropdowns. The date it keeps is its own: the rest of the
// system goes by the device's clock.
class DebugMenuItemDate : public engine::Behaviour
{
    ENGINE_TYPE(DebugMenuItemDate, engine::Behaviour)
public:
    static constexpr int FIRST_YEAR = 2000;
    static constexpr int YEAR_COUNT = 30;

    engine::Ref<engine::Dropdown> yearDropdown;
    engine::Ref<engine::Dropdown> monthDropdown;
    engine::Ref<engine::Dropdown> dayDropdown;

    // Today when first asked, then whatever was picked, for the whole run.
    static engine::LocalDateTime& CurrentDate();

    // Any dropdown changed; a combination that is no date (31 February) keeps the date as it was.
    void OnChangeValue(int value);

protected:
    void Start() override;
};
