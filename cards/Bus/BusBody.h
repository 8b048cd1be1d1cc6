#pragma once

#include "cards/Bus/BusBodyState.h"
#include "cards/Bus/BusPositionState.h"
#include "cards/Bus/IBusOnChangeBodyState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class BusObject;
class BusObjectRoot;
class BusSound;
class SequencialObjectController;

namespace engine
{
class SpriteRenderer;
}

// The bus and the card's state: held it drives, let go it stops, and near the stop of its area it opens the door
// once the scenery stands still. Every change is told to the scene's observers.
class BusBody : public VyxBehaviour, public IBusOnChangeBodyState
{
    ENGINE_TYPE(BusBody, VyxBehaviour)
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float STOP_NEAR_X = 10.0f; // a stop closer than this to the bus opens the door

    engine::Ref<BusObjectRoot> busStopRoot;
    BusPositionState curPositionState = BusPositionState::FUJI;
    BusBodyState curBodyState = BusBodyState::STOP;
    std::vector<engine::Ref<engine::SpriteRenderer>> tires;
    std::vector<engine::Ref<BusObject>> busObjects;
    std::vector<engine::Ref<BusObjectRoot>> roots;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    engine::Ref<BusSound> sound;

    void ChangePositionState(BusPositionState state);
    void ChangeBodyState(BusBodyState state);
    bool WillOpen();
    bool IsLeftFromObject();

    void OnChangeBodyState(BusBodyState state) override;
    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Release();
    // The scene's scenery of the current area, searched afresh at each call.
    std::vector<BusObject*> CurrentAreaObjects();
};
