#pragma once

#include "cards/Vehicle/VehicleState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

// The pull-back car: dragged right it winds its spring with clicks; let go it runs off left, fast when wound far,
// wraps round off the left edge and rolls back into view before it stops.
class VehicleBody : public VyxBehaviour
{
    ENGINE_TYPE(VehicleBody, VyxBehaviour)
public:
    static constexpr float LOOP_POS = 20.0f;
    static constexpr float VISIBLE_POS = 10.0f;
    static constexpr float FAST_RUN_GEAR = 9.0f;
    static constexpr float GEAR_COEF_MULTI = 1.0f;
    static constexpr float GEAR_COEF_POW = 1.0f;
    static constexpr float ACC_AT_RUN_SLOW = 0.5f;
    static constexpr float ACC_AT_RUN_FAST = 1.0f;
    static constexpr float ACC_AT_RUN_OUT = 0.1f;
    static constexpr float ACC_AT_BECOMING_SLOW = 0.1f;
    static constexpr float MAX_VEL_AT_GEAR = 30.0f;
    static constexpr float MAX_VEl_AT_OUT = 5.0f;
    static constexpr float CLICK_DISTANCE = 0.3f;

    bool isF1 = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> tires;
    std::shared_ptr<engine::AudioClip> clipAtFast;
    std::shared_ptr<engine::AudioClip> clipKachiKachi;
    std::optional<AudioHandle> handle;
    float gearNum = 0.0f;
    float gearNumAtStart = 0.0f;
    glm::vec3 prevPos{0.0f};
    float curVel = 0.0f; // units a second, to the left
    float distanceForClick = 0.0f;
    VehicleState state = VehicleState::STOP;

    float VelocityCoef() const { return isF1 ? 3.0f : 1.0f; }
    bool IsOut() const;
    void CheckState();
    void ChangeState(VehicleState nextState);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Play(const char* sequence);
};
