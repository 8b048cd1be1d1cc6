#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>

class VyxHakariBody;

// The tray on the creature's spring: pressed down far and let go, it launches what lies on it.
class VyxHakariTray : public VyxBehaviour
{
    ENGINE_TYPE(VyxHakariTray, VyxBehaviour)
public:
    float fireForceSelf = 10.0f; // the tray's upward impulse at a launch
    float fireForceItem = 20.0f; // each weighed item's upward impulse per unit of its mass
    engine::Ref<VyxHakariBody> hakariBody;
    engine::Ref<engine::SpringJoint2D> springJoint;
    bool reserveFire = false; // a launch at the next physics step
    std::shared_ptr<engine::AudioClip> fireSE;

    // A launch is due when the spring is pressed beyond the creature's firing rate.
    void CheckFire();
    void TrayAddForce(glm::vec2 impulse);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
