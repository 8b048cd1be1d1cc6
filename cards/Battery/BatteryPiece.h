#pragma once

#include "cards/Battery/BatteryRotation.h"
#include "cards/Battery/BatteryType.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserRotate.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class BatteryHole;
class BatteryInstancer;
class BatteryMain;

// A battery of the tray, or a toy's lid: dragged by the child, pulled into the hole it is right for, sent back to
// its slot turned round when it is not, and once in, a face that opens its mouth and smiles when the toy is full.
class BatteryPiece : public VyxBehaviour
{
    ENGINE_TYPE(BatteryPiece, VyxBehaviour)
public:
    enum class Face
    {
        NORMAL = 0,
        OPEN = 1,
        SMILE = 2,
    };

    static constexpr const char* MAIN_CAMERA_TAG_NAME = "MainCamera";
    static constexpr int DEFAULT_QUEUE = 3500;
    static constexpr float TURN_SECONDS = 0.1f;
    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float LID_HOME_SECONDS = 0.5f;
    static constexpr float JUDGE_SPEED = 15.0f; // a release is judged once the body has slowed to this
    static constexpr float CATCH_RADIUS = 100.0f;
    static constexpr float LOOSE_RADIUS = 2.0f;
    static constexpr int SMILE_FRAMES = 30;
    static constexpr float PRESS_SCALE = 1.1f;
    static constexpr int PRESS_ORDER = 9;
    static constexpr const char* RELEASE_ROUTINE = "Release";
    static constexpr const char* CLEAR_SEQUENCE = "Clear";

    engine::Ref<engine::GameObject> batteryBase;
    BatteryRotation rotState = BatteryRotation::Rot0;
    engine::Ref<EaserMove> easerMove;
    Face curFace = Face::NORMAL;
    std::vector<engine::Ref<engine::GameObject>> batteryFace; // normal, open, smile open, smile closed
    int smileDur = 0;
    bool openMouth = false;
    BatteryType batteryType = BatteryType::BOT;
    engine::Ref<BatteryInstancer> batteryInstancer;
    engine::Ref<BatteryHole> batteryHole;
    bool isCorrect = false;
    glm::vec3 DefPos{0.0f};
    std::vector<std::shared_ptr<engine::AudioClip>> FitSE;
    int queue = DEFAULT_QUEUE;
    bool isTouch = false;
    bool seenByMainCamera = false; // drawn by the main camera in the last drawing

    void FitInHole();
    void ChangeFace(Face face);
    void FaceUpdate();
    void RotationPiece();
    void VyxPositionSnapActivator(bool val);
    void Clear();
    void Initialize();
    void GameClear();

    bool IsLid() const { return batteryType == BatteryType::COVER; }
    // In a position or direction tween.
    bool IsMoving() const;
    VyxPositionSnap* Snap() const { return _snap.Get(); }
    EaserRotate* Rotator() const { return _rotator.Get(); }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ReleaseRoutine();
    engine::Routine RefillRoutine();
    BatteryMain* Main();
    void SetSortingOrder(int order);

    engine::Ref<VyxPositionSnap> _snap;
    engine::Ref<EaserRotate> _rotator;
    engine::Ref<BatteryMain> _main;
    bool _started = false;
    bool _fitted = false; // a kinematic body in a static trigger reports no contact, so isCorrect does not last
};

ENGINE_ENUM_NAMES(BatteryPiece::Face, {BatteryPiece::Face::NORMAL, "NORMAL"}, {BatteryPiece::Face::OPEN, "OPEN"},
                  {BatteryPiece::Face::SMILE, "SMILE"})
