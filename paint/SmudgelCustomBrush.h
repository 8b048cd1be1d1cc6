#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class SmudgelCustom;

// A developer's tester of the texture painter's brush: Space, or a touch released on it whose forward ray meets
// something, stamps the painter's brush at a random point of its bottom-left 100 × 100 pixels.
class SmudgelCustomBrush : public VyxBehaviour
{
    ENGINE_TYPE(SmudgelCustomBrush, VyxBehaviour)
public:
    static constexpr float RAY_LENGTH = 100.0f;

    engine::Ref<SmudgelCustom> paint;

    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void StampAtRandom();
};
