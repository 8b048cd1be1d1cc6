#pragma once

#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <vector>

class VyxHakariItem;

// The creature whose body is a spring scale: it weighs what lies on its tray, eats what is fed to it, and breaks
// apart under too much weight or ten quick taps. It also starts the card's lifecycle.
class VyxHakariBody : public VyxBehaviour
{
    ENGINE_TYPE(VyxHakariBody, VyxBehaviour)
public:
    enum class FaceState
    {
        None = -1,
        Normal = 0,
        EatReady = 1,
        Eating = 2,
        Geppu = 3,
    };

    static constexpr const char* FACE_NORMAL = "hakari_face_normal";
    static constexpr const char* FACE_EATING = "hakari_face_eating";
    static constexpr const char* FACE_GEPPU = "hakari_face_geppu";
    static constexpr const char* FACE_PARAMETER = "State";
    static constexpr float NEEDLE_DEGREES = -360.0f; // at a rate of 1
    static constexpr float EYES_MAX_RATE = 0.023f;
    static constexpr float TIDIMU_RATE = 0.8f;
    static constexpr float REPEAT_TAP_SECONDS = 0.5f;
    static constexpr float TAP_IMPULSE = 30.0f; // upward, on the tray
    static constexpr int VOICED_GEPPU = 3;      // burps that sound as burps; later ones are refusals
    static constexpr float RATE_STEPS[4] = {0.1f, 0.3f, 0.5f, 0.85f};

    engine::Ref<engine::SliderJoint2D> sliderJoint;
    engine::Ref<engine::SpringJoint2D> springJoint; // on the tray, connected to this body
    engine::Ref<engine::GameObject> pointer;        // the needle
    engine::Ref<engine::Animator> faceAnimator;
    engine::Ref<SequencialObjectController> geppuSeq;
    int eatMaxNum = 5;
    int eatCount = 0;
    int geppuCount = 0;
    engine::Ref<engine::GameObject> breakObject;
    int breakTapCount = 10;
    int repeatTapCount = 0;
    float lastTapTime = 0.0f;      // game time, seconds
    float gravityBreakMass = 3.0f; // the weight on the tray above which the creature breaks
    std::vector<engine::Ref<VyxHakariItem>> inGravityAreaItemList;
    bool needGravityBreakCheck = false;
    FaceState faceState = FaceState::Normal;
    FaceState reserveState = FaceState::None; // takes effect in the next frame
    float rateShow = 0.0f;
    float prevRate = 0.0f; // the rate of the last frame in which the face was Normal
    std::vector<std::shared_ptr<engine::AudioClip>> openSE;
    std::shared_ptr<engine::AudioClip> eatSE;
    std::vector<std::shared_ptr<engine::AudioClip>> geppuSE;
    std::shared_ptr<engine::AudioClip> iranSE;
    std::shared_ptr<engine::AudioClip> tidimuSE;
    std::vector<std::shared_ptr<engine::AudioClip>> rateSE; // the weight steps, lightest first
    std::shared_ptr<engine::AudioClip> breakSE;
    std::vector<std::shared_ptr<engine::AudioClip>> breakVoice;
    bool tidimuFlag = false;
    engine::Ref<engine::GameObject> eyeL;
    engine::Ref<engine::GameObject> eyeR;

    // The spring's compression: 0 at rest, 1 at the slider's lower limit.
    float Rate() const { return _rate; }
    void SetRate(float rate) { _rate = rate; }
    static constexpr float FireRate() { return 0.8f; }

    void OnEnterEatArea(VyxHakariItem* item);
    void OnExitEatArea(VyxHakariItem* item);
    void OnDropEatItem(VyxHakariItem* item);
    void BreakBody();
    void CheckGravityBreak();
    void AddInGravityList(VyxHakariItem* item);
    void RemoveInGravityList(VyxHakariItem* item);
    void PlayStateVoice();

    // The per-frame steps while the card plays, in their order.
    void UpdateRate();
    void UpdateTidimu();
    void UpdateFaceState();
    // The face follows the state and the weight; runs after the animators have stepped.
    void UpdateFaceAnimation();

    void OnClick(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Playing() const;
    void RestartFace();
    void PlayRateStep();
    void RepeatTapCheck();

    float _rate = 0.0f;
    bool _rateWarned = false;
};

ENGINE_ENUM_NAMES(VyxHakariBody::FaceState, {VyxHakariBody::FaceState::None, "None"},
                  {VyxHakariBody::FaceState::Normal, "Normal"}, {VyxHakariBody::FaceState::EatReady, "EatReady"},
                  {VyxHakariBody::FaceState::Eating, "Eating"}, {VyxHakariBody::FaceState::Geppu, "Geppu"})
