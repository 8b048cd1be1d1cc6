#pragma once

#include "cards/Battery/BatteryState.h"
#include "cards/Battery/BatteryType.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <memory>
#include <vector>

class BatteryInstancer;
class BatteryItem;
class BatteryItemInstancer;
class BatteryPiece;

// The card: brings a toy, fills the tray, waits for the holes and the lid, lets the toy work, sends it off and
// brings the next, counting rendered frames.
class BatteryMain : public engine::Behaviour
{
    ENGINE_TYPE(BatteryMain, engine::Behaviour)
public:
    static constexpr int BATTERY_SIZES = 4;
    static constexpr int RC_CLEAR_FRAMES = 40;
    static constexpr int CLEAR_FRAMES = 80; // the light and the thermometer
    static constexpr int END_FRAMES = 60;
    static constexpr int REVERSE_DRAW = 100; // an even draw in [0, 100) turns the toy round
    static constexpr float END_MOVE_SECONDS = 1.0f;
    static constexpr float TOP_Z = 8.0f;

    std::vector<engine::Ref<engine::GameObject>> Piece; // the tray's batteries, one slot per size
    engine::Ref<engine::GameObject> resetPanel;
    std::shared_ptr<engine::AudioClip> clearSE;
    std::shared_ptr<engine::AudioClip> inCorrectSE;
    engine::Ref<engine::GameObject> batteryInstancers; // the tray
    std::vector<engine::Ref<BatteryInstancer>> batteryInstances;
    engine::Ref<BatteryItemInstancer> batteryItemInstancer;
    engine::Ref<engine::Transform> batteryMoveEndPoint;
    std::vector<engine::Ref<BatteryPiece>> batteryPieces; // the newest tray battery of each size
    engine::Ref<BatteryItem> curBatteryItem;
    BatteryState curState = BatteryState::START;
    int updateDur = 0;

    void ChangeState(BatteryState state);
    void SetBatteryHoleTarget(engine::GameObject* obj);
    void NormalizePieceOrder();
    void PlayInCorrectSE();
    void Clear();
    bool IsAllFits() const { return false; }

    // The size of battery the current toy takes.
    BatteryType NeededBattery() const;
    static BatteryType BatteryFor(int itemType);
    // A battery that has gone into a hole leaves the tray's list.
    void ForgetPiece(const BatteryPiece& piece);

protected:
    void Start() override;
    void Update() override;

private:
    void EnterInstance();
    void EnterCover();
    void EnterEnd();
    bool AllHolesFitted() const;
};
