#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

// A chick: it peeps and walks off to the left or, turned round, to the right.
class ChickenHiyoko : public VyxBehaviour
{
    ENGINE_TYPE(ChickenHiyoko, VyxBehaviour)
public:
    bool isLeft = true;
    float acc = 1.0f; // the walking force
    float accRnd = 0.0f;
    std::shared_ptr<engine::AudioClip> hiyokoSE;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};
