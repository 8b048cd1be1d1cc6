#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class EarthSphere;

// The Mofli sitting on the globe: upright whatever the globe does, and seen only while it faces the viewer.
class EarthMofli : public VyxBehaviour
{
    ENGINE_TYPE(EarthMofli, VyxBehaviour)
public:
    engine::Ref<EarthSphere> earthSphere;
    float myTheta = 0.0f; // degrees, where it stood at the start

    // Full size up to 70 degrees from the front, nothing from 80.
    static float ScaleFor(float facingAngle);

    void Init() {}
    float CheckFront() const;

protected:
    void Start() override;
    void Update() override;
};
