#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
}

class EarthSphere;

// A satellite circling with the globe: drawn in front of it while on the near side, behind it otherwise, and
// shrinking towards the far side.
class EarthSatellite : public engine::Behaviour
{
    ENGINE_TYPE(EarthSatellite, engine::Behaviour)
public:
    static constexpr int FRONT_ORDER = 300;
    static constexpr int BACK_ORDER = 5;
    static constexpr float BASE_SCALE = 0.1152478f; // cancels the globe's scale

    engine::Ref<EarthSphere> earthSphere;
    float myTheta = 0.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> srArray;

    // In front of the globe below 90 degrees from the front.
    static bool IsFront(float facingAngle) { return facingAngle < 90.0f; }
    // Full at the front, nothing from 150 degrees.
    static float ScaleFor(float facingAngle);

    float CheckAngleFromFront() const;
    void SetSortingOrder(bool isFront);

protected:
    void Start() override;
    void Update() override;
};
