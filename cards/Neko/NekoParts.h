#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

class NekoBody;
class VyxPositionSnap;

namespace engine
{
class Rigidbody2D;
}

// One jointed part of the cat (torso, head, a leg, the tail): springs back to where it lay on the first frame, and
// its release may throw the whole cat.
class NekoParts : public VyxBehaviour
{
    ENGINE_TYPE(NekoParts, VyxBehaviour)
public:
    static constexpr float LANDED_SNAP_FORCE = 10.0f;
    static constexpr float FOOT_KEEP = 0.95f; // share of a foot's speed kept each step while landing
    static constexpr float FOOT_PULL = 50.0f; // speed toward home added each step
    static constexpr float TREMBLE = 10.0f;   // torque range before the cat's angry factor

    engine::Ref<NekoBody> body;
    engine::Ref<engine::Rigidbody2D> rBody;
    glm::vec2 defPos{0.0f}; // rest position: where the body lay on the first frame
    engine::Ref<VyxPositionSnap> vyxps;
    bool isFoot = false;
    bool isAngry = false;

    bool CheckLand() const;
    void GripDefPos();
    void ForceDefPos();

    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
};
