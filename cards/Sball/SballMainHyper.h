#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Curve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine
{
struct Collision2D;
}

class SballBodyHyper;
class SballObjectContainerHyper;

// The hyper box: hard contacts spark and sound as in the plain box, and also make the shared material ever
// bouncier along a curve, count towards each body's change of look and, unheld, towards its swap.
class SballMainHyper : public engine::Behaviour
{
    ENGINE_TYPE(SballMainHyper, engine::Behaviour)
public:
    static constexpr int SWITCH_COUNT = 200;        // counted contacts after which a touch resets the bounciness
    static constexpr int SWAP_ABOVE = 9;            // unheld hard hits
    static constexpr float OTHER_BOUNCINESS = 0.9f; // the receiving body's fresh material
    static constexpr float OTHER_FRICTION = 0.9f;

    std::shared_ptr<engine::GameObject> collideFX;
    std::vector<std::shared_ptr<engine::AudioClip>> collideSE;
    std::vector<engine::Ref<SballBodyHyper>> bodyList;          // bodies met in this frame's reports
    std::shared_ptr<engine::PhysicsMaterial2D> physicsMaterial; // the shared one whose bounciness grows
    float minBouce = 1.0f;
    float maxBounce = 1.6f;
    float curBounce = 0.0f;
    int bouceCount = 0;
    bool switchFlag = false;

    void OnCollided(const engine::Collision2D& collision);
    void NextContainer();

    const engine::Curve& BounceCurve() const { return _curve; }
    void SetBounceCurve(engine::Curve curve) { _curve = std::move(curve); }
    // The set at a body's objectIndex; none outside the list.
    SballObjectContainerHyper* Container(int index) const;

protected:
    void Start() override;
    void Update() override;

private:
    bool Listed(const SballBodyHyper& body) const;
    void HardHit(SballBodyHyper& incoming, SballBodyHyper& receiver, glm::vec2 point);
    // Waits for the frame's end, so every report of the frame has been heard before the body is replaced.
    engine::Routine SwapRoutine(engine::Ref<SballBodyHyper> body);

    engine::Curve _curve = engine::Curve::Linear(0.0f, 1.0f, 200.0f, 1.6f);
    std::vector<engine::Ref<SballObjectContainerHyper>> _containerHypers;
};
