#pragma once

#include "cards/Bus/BusPassengerState.h"
#include "cards/Bus/BusPositionState.h"
#include "cards/Bus/IBusOnChangeBodyState.h"
#include "cards/Bus/IBusOnChangePositionState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

class ActiveObjectSelector;
class BusBody;
class BusObject;
class BusSound;

// Someone waiting at a stop: dragged through the open door it rides along; taken out in another area it turns
// about, walks off and waits at its own stop again.
class BusPassenger : public VyxBehaviour, public IBusOnChangeBodyState, public IBusOnChangePositionState
{
    ENGINE_TYPE(BusPassenger, VyxBehaviour)
public:
    static constexpr int POSE_WAIT = 0;
    static constexpr int POSE_WALK = 1;
    static constexpr int POSE_ON_BUS = 2;
    static float offScreenX; // a passenger walking back past this world x has left the screen

    float Velocity = -0.2f; // walking step a rendered frame
    engine::Ref<BusSound> sound;
    engine::Ref<BusBody> body;
    engine::Ref<BusObject> busStop;
    BusPassengerState curPassengerState = BusPassengerState::WAIT;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    bool willRun = false;
    glm::vec2 onBusPos{0.0f};
    float stopPosX = 0.0f;
    BusPositionState positionGettedOn = BusPositionState::NULL_STATE;

    void ChangePassengerState(BusPassengerState state);
    void CheckPassengerState();

    void OnChangeBodyState(BusBodyState state) override;
    void OnChangePositionState(BusPositionState state) override;
    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    BusBody* Body();
    bool OverDoor() const;
};
