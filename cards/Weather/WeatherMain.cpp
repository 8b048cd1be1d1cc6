/*
 * Holds the card's weather record and hands each new one to the observers together with the one
 * before. Start sets a quiet sun, ChangeNextState steps round the list of states, and other
 * objects pass their own records to ChangeWeatherState. Observers find out what changed by
 * comparing the two records.
 */
#include "cards/Weather/WeatherMain.h"

#include "cards/Weather/IWeatherOnChangeState.h"
#include "core/base/InterfaceHelper.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(WeatherMain)

void WeatherMain::Describe(engine::TypeBuilder<WeatherMain>& type)
{
    type.Operation("ChangeNextState", &WeatherMain::ChangeNextState);
}

void WeatherMain::Start()
{
    ChangeWeatherState(WeatherState(WeatherState::SUN, false, 0.0f, false, false, false));
}

void WeatherMain::ChangeWeatherState(WeatherState state)
{
    // On the first change there is no earlier record, so both arguments are equal and no observer
    // sees a flag switch on.
    const WeatherState prev = curState.value_or(state);
    // Stored before the calls, so an observer that reads curState gets the new weather.
    curState = state;
    for (IWeatherOnChangeState* observer : InterfaceHelper::FindObjects<IWeatherOnChangeState>(false))
        observer->OnChangeState(prev, state);
}

void WeatherMain::ChangeNextState()
{
    const auto& states = WeatherState::STATES;
    const std::string name = curState ? curState->stateName : std::string();
    const auto it = std::find(states.begin(), states.end(), name);
    // An unknown name counts as the last, so the round starts again at the sun.
    const std::size_t index = it == states.end() ? states.size() - 1 : static_cast<std::size_t>(it - states.begin());
    // The modulo takes the last entry back to the first: in a list of four, index 3 leads to 0.
    ChangeWeatherState(WeatherState(states[(index + 1) % states.size()], false, 0.0f, false, false, false));
}

// Returns one of the references it was given, so the pointer passed in must outlive the use of the
// result.
const std::shared_ptr<engine::AudioClip>& WeatherMain::LocalizeClip(const std::shared_ptr<engine::AudioClip>& ja,
                                                                    const std::shared_ptr<engine::AudioClip>& en,
                                                                    const std::shared_ptr<engine::AudioClip>& cn)
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return ja;
    case LocalizeSystem::Language::Chinese:
        return cn;
    default:
        return en;
    }
}
