#pragma once

#include "cards/Koboshi/KoboshiFaceState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/easer/EaserEase.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;
class EaserFloat;
class KoboshiMain;

// The tumbler doll: a tap rocks it away from the tapped side while it pulls a face, speaks when the tap was high,
// and a quick run of taps makes it run away.
class KoboshiMofli : public VyxBehaviour
{
    ENGINE_TYPE(KoboshiMofli, VyxBehaviour)
public:
    // One line in three languages.
    struct AudioClipLocalize
    {
        std::shared_ptr<engine::AudioClip> clipJp;
        std::shared_ptr<engine::AudioClip> clipEn;
        std::shared_ptr<engine::AudioClip> clipCn;

        // Japanese and Chinese take their own, every other language English.
        const std::shared_ptr<engine::AudioClip>& GetClip() const;
        // The current language's clip of a uniformly drawn entry; none for an empty list.
        static std::shared_ptr<engine::AudioClip> Random(const std::vector<AudioClipLocalize>& list);

        static void DescribeRecord(engine::RecordBuilder<AudioClipLocalize>& record);
    };

    static constexpr float ROTATION_AMP_COEF = 12.0f; // degrees per unit of tap offset
    static constexpr float MOVING_AMP_COEF = 1.0f;
    static constexpr float VOLTAGE_TIME_LIMIT = 1.0f; // seconds between taps of one burst
    static constexpr int VOLTAGE_FOR_RUN = 6;         // taps a burst may hold before the doll runs
    static constexpr float TAP_CLAMP = 2.0f;
    static constexpr float VOICE_HEIGHT = 0.3f; // world height from which a tap speaks
    static constexpr int POSE_COUNT = 20;
    static constexpr int FACE_COUNT = 4;
    static constexpr float RESET_SCALE = 1.1f;

    engine::Ref<KoboshiMain> main;
    EaserEase angleEaseType = EaserEase::KoboshiRotation;
    engine::Ref<EaserFloat> easerFloat;                     // 0 to 1 over one rocking
    engine::Ref<ActiveObjectSelector> activeObjectSelector; // the poses, 0 upright
    KoboshiFaceState curFaceState = KoboshiFaceState::A;
    KoboshiFaceState prevFaceState = KoboshiFaceState::A;
    glm::vec3 defPos{0.0f}; // world position at creation
    float rotationAmp = 0.0f;
    float movingAmp = 0.0f;
    std::shared_ptr<engine::GameObject> fx;
    std::vector<AudioClipLocalize> clips;
    std::optional<AudioHandle> handle;
    std::vector<engine::Ref<engine::Component>> koboshiMofliOnChangeStates;
    int voltage = 0; // taps in the current burst
    float elapsedSecondsForVoltage = 0.0f;

    void ResetDefault();
    void ChangeFaceState(KoboshiFaceState state);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    KoboshiMain* Main();
    void StopRocking();
    void Rock(float x);
    void Voice(glm::vec3 at);
    void SelectPose(int pose);
};
