/*
 * Drives one train from touch to wrap-around. A touch or a flick sets the running state through
 * ChangeState, which passes it on to passengers, air and sounds. Update turns that state into
 * speed, reports zone changes and, when the train wraps, reseats the passengers and repaints the
 * cars. Awake builds the window and sprite lists that later calls read, so it has to run first. A
 * touch raises curOrder, and the sorting controller then hands out the final drawing orders for
 * all trains.
 */
#include "cards/Shinkansen/ShinkansenBodyHyper.h"

#include "cards/Shinkansen/ShinkansenAirHyper.h"
#include "cards/Shinkansen/ShinkansenBodyDataHyper.h"
#include "cards/Shinkansen/ShinkansenPassengerHyper.h"
#include "cards/Shinkansen/ShinkansenSotringController.h"
#include "cards/Shinkansen/ShinkansenSoundHyper.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "cards/Shinkansen/ShinkansenWindowHyper.h"
#include "cards/Shinkansen/ShinkansenWindowPositionDataHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <string>

ENGINE_DEFINE_TYPE(ShinkansenBodyHyper)

void ShinkansenBodyHyper::Describe(engine::TypeBuilder<ShinkansenBodyHyper>& type)
{
    type.Field("bodyDatas", &ShinkansenBodyHyper::bodyDatas)
        .Field("windowDatas", &ShinkansenBodyHyper::windowDatas)
        .Field("passengers", &ShinkansenBodyHyper::passengers)
        .Field("airSprits", &ShinkansenBodyHyper::airSprits)
        .Field("colors", &ShinkansenBodyHyper::colors)
        .Field("airHyper", &ShinkansenBodyHyper::airHyper)
        .Field("soundHyper", &ShinkansenBodyHyper::soundHyper)
        .Operation("ChangeState", &ShinkansenBodyHyper::ChangeState)
        .Operation("RelocatePassengers", &ShinkansenBodyHyper::RelocatePassengers)
        .Operation("ColorChange", static_cast<void (ShinkansenBodyHyper::*)()>(&ShinkansenBodyHyper::ColorChange))
        .Operation("SetSpriteOrders", &ShinkansenBodyHyper::SetSpriteOrders)
        .Operation("SetBodySpriteOrder", &ShinkansenBodyHyper::SetBodySpriteOrder)
        .Operation("CheckAppearanceState", &ShinkansenBodyHyper::CheckAppearanceState)
        .Operation("Reset", &ShinkansenBodyHyper::Reset);
}

void ShinkansenBodyHyper::Awake()
{
    _appearanceState = ShinkansenAppearanceHyperState::NORMAL;
    ChangeState(ShinkansenHyperState::STOP);
    const engine::SpriteRenderer* own = GetSpriteRenderer();
    curOrder = own ? own->sortingOrder : 0;
    // RelocatePassengers seats from windows, so the list is built first; with it still empty the
    // shortage warning would fire and its single use be spent.
    BuildWindows();
    RelocatePassengers();
    BuildPassengerSprits();
}

void ShinkansenBodyHyper::Start()
{
    // The controller sets its instance in its own Awake, so it is looked up here and not in this
    // train's Awake. The sort also reaches the passenger sprites, which Awake has listed by now.
    if (ShinkansenSotringController* sorter = Sorter())
        sorter->SortingSpritsAtYAxis();
}

void ShinkansenBodyHyper::BuildWindows()
{
    // Cleared first, so that building again does not list a seat twice.
    windows.clear();
    for (const auto& data : windowDatas)
        if (const ShinkansenWindowPositionDataHyper* car = data.Get())
            windows.insert(windows.end(), car->windowHypers.begin(), car->windowHypers.end());
}

void ShinkansenBodyHyper::BuildPassengerSprits()
{
    passengerSprits.clear();
    for (const auto& passenger : passengers)
    {
        const engine::GameObject* object = passenger ? &passenger->GetGameObject() : nullptr;
        if (!object)
            continue;
        if (auto* own = object->GetComponent<engine::SpriteRenderer>())
            passengerSprits.emplace_back(own);
        // Only the passenger's own object and its direct children are searched; sprites nested
        // deeper are not renumbered.
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            if (auto* sprite = object->Child(i)->GetComponent<engine::SpriteRenderer>())
                passengerSprits.emplace_back(sprite);
    }
}

// The sign is the direction the track helpers work with: 1 to the right, -1 to the left, 0 when
// stopped.
int ShinkansenBodyHyper::Run() const
{
    if (_curState == ShinkansenHyperState::RUN_RIGHT)
        return 1;
    if (_curState == ShinkansenHyperState::RUN_LEFT)
        return -1;
    return 0;
}

void ShinkansenBodyHyper::Update()
{
    const int run = Run();
    // Checked before the wrap, so the zone is judged where the train has arrived and not where it
    // jumps to.
    CheckAppearanceState();
    engine::Rigidbody2D* rigidbody = Rigidbody();
    // A stopped train gets no speed from here. For a running one only x is steered, and the
    // vertical speed is put back as it was read.
    if (rigidbody && run != 0)
    {
        glm::vec2 velocity = rigidbody->Velocity();
        velocity.x = ShinkansenTrack::ApproachVelocity(velocity.x, run, TGT_VELOCITY);
        rigidbody->SetVelocity(velocity);
    }
    glm::vec3 position = GetTransform().Position();
    // The transform is written only when the train wraps, which is also when the passengers and
    // the colour change.
    if (ShinkansenTrack::Wrap(run, position.x, LOOP_POSITION))
    {
        GetTransform().SetPosition(position);
        RelocatePassengers();
        ColorChange();
    }
}

void ShinkansenBodyHyper::ChangeState(ShinkansenHyperState state)
{
    // Stored before anyone is told: Animation gets no argument, so whatever it reads from this
    // train must already be the new state.
    _curState = state;
    for (const auto& passenger : passengers)
        if (ShinkansenPassengerHyper* rider = passenger.Get())
            rider->OnChangeState(state);
    if (ShinkansenAirHyper* air = airHyper.Get())
        air->Animation();
    if (ShinkansenSoundHyper* sound = soundHyper.Get())
        sound->OnChangeState(state);
}

void ShinkansenBodyHyper::RelocatePassengers()
{
    std::vector<engine::Transform*> seats;
    for (const auto& window : windows)
        if (window)
            seats.push_back(&window->GetTransform());
    std::vector<engine::GameObject*> riders;
    // Missing passengers stay in the list as null, while missing windows are left out of seats.
    // With 3 passengers, one of them gone, riders still counts 3, so 2 windows bring the warning.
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

void ShinkansenBodyHyper::ColorChange()
{
    if (colors.empty())
        return;
    // Drawn once before the loop, so that all cars of the train get the same colour. It may be the
    // one they already have.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())));
    for (const auto& car : bodyDatas)
        if (ShinkansenBodyDataHyper* data = car.Get())
            data->ColorChange(colors[index]);
}

// A train takes four orders from minOrder up. With 4 the colour layers draw at 4, the outlines at
// 5, the passengers at 6 and the air at 7, so passengers cover the cars and the air covers both.
void ShinkansenBodyHyper::SetSpriteOrders(int minOrder)
{
    for (const auto& car : bodyDatas)
        if (ShinkansenBodyDataHyper* data = car.Get())
            data->SetSortingOrder(minOrder);
    for (const auto& sprite : passengerSprits)
        if (sprite)
            sprite->sortingOrder = minOrder + 2;
    for (const auto& sprite : airSprits)
        if (sprite)
            sprite->sortingOrder = minOrder + 3;
}

void ShinkansenBodyHyper::SetBodySpriteOrder(int order)
{
    if (engine::SpriteRenderer* own = GetSpriteRenderer())
        own->sortingOrder = order;
}

// With this train at y 2 and b at y 5 the result is 1, so this train sorts after b, gets the
// higher order and draws in front.
int ShinkansenBodyHyper::CompareTo(const ShinkansenBodyHyper& b) const
{
    const float mine = GetTransform().LocalPosition().y;
    const float theirs = b.GetTransform().LocalPosition().y;
    if (theirs > mine)
        return 1;
    if (theirs < mine)
        return -1;
    return 0;
}

void ShinkansenBodyHyper::CheckAppearanceState()
{
    const float x = GetTransform().Position().x;
    // The helper's number is cast straight to the enum, so the zones it returns have to match the
    // enum's values.
    const auto zone = static_cast<ShinkansenAppearanceHyperState>(
        ShinkansenTrack::ZoneAt(Run(), x, APPEARANCE_POSITION, NORMAL_POSITION));
    // This runs each frame, but sounds and air are told only when the zone differs from the last
    // one.
    if (zone == _appearanceState)
        return;
    _appearanceState = zone;
    if (ShinkansenSoundHyper* sound = soundHyper.Get())
        sound->OnChangeAppearanceState(zone);
    if (ShinkansenAirHyper* air = airHyper.Get())
        air->Animation();
}

void ShinkansenBodyHyper::OnTouchBegan(engine::PointerEventData&)
{
    ChangeState(ShinkansenHyperState::STOP);
    // Has to be raised before SotringSprits, which sorts by it. With trains at 1, 2 and 3,
    // touching the first makes it 100; it then sorts last and is renumbered to 3. Without a
    // controller the train's own sprite stays at 100.
    curOrder = TOUCHED_ORDER;
    SetBodySpriteOrder(TOUCHED_ORDER);
    if (ShinkansenSotringController* sorter = Sorter())
        sorter->SotringSprits();
}

void ShinkansenBodyHyper::OnTouchEnd(engine::PointerEventData&)
{
    // Letting go returns the train to its place by height, whether or not it runs off afterwards.
    if (ShinkansenSotringController* sorter = Sorter())
        sorter->SortingSpritsAtYAxis();
    // After too slow a release the train stays in STOP, which the touch has already set.
    if (!willMove())
        return;
    // The sign of the release speed picks the side: 40 runs to the right, -40 to the left.
    ChangeState(HorizontalVelocity() > 0.0f ? ShinkansenHyperState::RUN_RIGHT : ShinkansenHyperState::RUN_LEFT);
}

void ShinkansenBodyHyper::Reset()
{
    // Cleared first, so that running the set-up again does not list a car twice.
    bodyDatas.clear();
    const engine::GameObject& train = GetGameObject();
    for (std::size_t i = 0; i < train.ChildCount(); ++i)
        if (auto* car = train.Child(i)->GetComponent<ShinkansenBodyDataHyper>())
            bodyDatas.emplace_back(car);
}

// May return null, so callers check the result. The lookup is repeated at each call, so a
// controller that appears later is still found, while the warning is given once per train.
ShinkansenSotringController* ShinkansenBodyHyper::Sorter()
{
    ShinkansenSotringController* sorter = ShinkansenSotringController::Instance();
    if (!sorter && !_sorterWarned)
    {
        _sorterWarned = true;
        engine::Log::Warning(GetGameObject().Path() + ": no ShinkansenSotringController orders the trains");
    }
    return sorter;
}

bool ShinkansenBodyHyper::willMove() const
{
    return ShinkansenTrack::IsFlick(HorizontalVelocity(), WILL_MOVE_VELOCITY);
}

ShinkansenMoveDirectionHyperState ShinkansenBodyHyper::direction() const
{
    return ShinkansenTrack::DirectionOf(HorizontalVelocity());
}

float ShinkansenBodyHyper::HorizontalVelocity() const
{
    return ShinkansenTrack::HorizontalVelocity(Rigidbody());
}

engine::Rigidbody2D* ShinkansenBodyHyper::Rigidbody() const
{
    // The reference and the warning flag are handed over as the helper's memory. Both are mutable
    // so that const calls such as willMove can still fill them.
    return ShinkansenTrack::TrainBody(*this, _rigidbody, _rigidbodyWarned);
}
