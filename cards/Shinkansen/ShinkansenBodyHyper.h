#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceHyperState.h"
#include "cards/Shinkansen/ShinkansenHyperState.h"
#include "cards/Shinkansen/ShinkansenMoveDirectionHyperState.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

namespace engine
{
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class ShinkansenAirHyper;
class ShinkansenBodyDataHyper;
class ShinkansenPassengerHyper;
class ShinkansenSotringController;
class ShinkansenSoundHyper;
class ShinkansenWindowHyper;
class ShinkansenWindowPositionDataHyper;

// One train of the hyper card, on its own and driving its own passengers, air and sounds: a touch stops it and
// brings it to the front, a flick sends it off, and every time it comes round it reseats its passengers and
// takes a new colour. Its speed is driven once per rendered frame.
class ShinkansenBodyHyper : public VyxBehaviour
{
    ENGINE_TYPE(ShinkansenBodyHyper, VyxBehaviour)
public:
    static constexpr float WILL_MOVE_VELOCITY = 35.0f; // world units per second; a faster release runs
    static constexpr float TGT_VELOCITY = 1500.0f;
    static constexpr float LOOP_POSITION = 100.0f;
    static constexpr float APPEARANCE_POSITION = 60.0f;
    static constexpr float NORMAL_POSITION = 50.0f;
    static constexpr int TOUCHED_ORDER = 100; // a held train's place, in front of every other

    std::vector<engine::Ref<ShinkansenBodyDataHyper>> bodyDatas;
    std::vector<engine::Ref<ShinkansenWindowPositionDataHyper>> windowDatas;
    std::vector<engine::Ref<ShinkansenWindowHyper>> windows; // every car's seats in car order, built at creation
    std::vector<engine::Ref<ShinkansenPassengerHyper>> passengers;
    std::vector<engine::Ref<engine::SpriteRenderer>> passengerSprits; // built at creation
    std::vector<engine::Ref<engine::SpriteRenderer>> airSprits;
    std::vector<engine::Color> colors;
    engine::Ref<ShinkansenAirHyper> airHyper;
    engine::Ref<ShinkansenSoundHyper> soundHyper;
    int curOrder = 0;

    ShinkansenHyperState curState() const { return _curState; }
    ShinkansenAppearanceHyperState appearanceState() const { return _appearanceState; }
    bool willMove() const;
    ShinkansenMoveDirectionHyperState direction() const;

    void ChangeState(ShinkansenHyperState state); // acts also when the state stays the same
    void RelocatePassengers();
    void ColorChange();
    void SetSpriteOrders(int minOrder);
    void SetBodySpriteOrder(int order);
    // 1 when b stands higher (local y), -1 when lower, 0 level: sorting by it puts the highest train first.
    int CompareTo(const ShinkansenBodyHyper& b) const;
    void CheckAppearanceState();

    // Authoring set-up, never run by the card: the cars become those on the direct children, in child order.
    void Reset();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int Run() const;
    void BuildWindows();
    void BuildPassengerSprits();
    engine::Rigidbody2D* Rigidbody() const;
    float HorizontalVelocity() const;
    ShinkansenSotringController* Sorter();

    ShinkansenHyperState _curState = ShinkansenHyperState::STOP;
    ShinkansenAppearanceHyperState _appearanceState = ShinkansenAppearanceHyperState::NORMAL;
    mutable engine::Ref<engine::Rigidbody2D> _rigidbody; // found on first use
    mutable bool _rigidbodyWarned = false;
    bool _shortWarned = false;
    bool _sorterWarned = false;
};
