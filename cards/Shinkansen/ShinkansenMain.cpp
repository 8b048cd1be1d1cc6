/*
 * Holds the running state of the normal train, spreads it to the listeners found in the scene and
 * seats the passengers. Start sets the stopped state before the first seating. Windows and body
 * are searched for on first use and then kept, while listeners are searched for at each state
 * change.
 */
#include "cards/Shinkansen/ShinkansenMain.h"

#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenPassenger.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "cards/Shinkansen/ShinkansenWindow.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(ShinkansenMain)

void ShinkansenMain::Describe(engine::TypeBuilder<ShinkansenMain>& type)
{
    type.Field("passengers", &ShinkansenMain::passengers)
        .Operation("ChangeState", &ShinkansenMain::ChangeState)
        .Operation("RelocatePassengers", &ShinkansenMain::RelocatePassengers);
}

void ShinkansenMain::Start()
{
    ChangeState(ShinkansenState::STOP);
    RelocatePassengers();
}

const std::vector<engine::Ref<ShinkansenWindow>>& ShinkansenMain::windows()
{
    // The flag, not an empty list, marks the search as done, so a scene without windows is
    // searched only once. Windows created later are not picked up.
    if (!_windowsFound)
    {
        _windowsFound = true;
        for (ShinkansenWindow* window : engine::FindObjectsOfType<ShinkansenWindow>())
            _windows.emplace_back(window);
    }
    return _windows;
}

ShinkansenBody* ShinkansenMain::body()
{
    // Unlike the windows, a missing body is searched for again at each call until one is found.
    if (!_body)
        _body.Reset(engine::FindObjectOfType<ShinkansenBody>());
    return _body.Get();
}

void ShinkansenMain::ChangeState(ShinkansenState state)
{
    // Stored first, so that a listener asking for curState() during its call gets the new state.
    _curState = state;
    for (IShinkansenOnChangeState* listener : InterfaceHelper::FindObjects<IShinkansenOnChangeState>())
        listener->OnChangeState(state);
}

void ShinkansenMain::RelocatePassengers()
{
    std::vector<engine::Transform*> seats;
    for (const auto& window : windows())
        if (window)
            seats.push_back(&window->GetTransform());
    std::vector<engine::GameObject*> riders;
    // A missing passenger keeps its null place and still counts against the number of windows.
    for (const auto& passenger : passengers)
        riders.push_back(passenger ? &passenger->GetGameObject() : nullptr);
    // Too few windows would leave passengers behind on the platform: seat those that fit and say so once.
    if (seats.size() < riders.size() && !_shortWarned)
    {
        _shortWarned = true;
        engine::Log::Warning(GetGameObject().Path() + ": " + std::to_string(seats.size()) + " windows for " +
                             std::to_string(riders.size()) + " passengers");
    }
    ShinkansenTrack::Reseat(seats, riders);
}
