#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec2.hpp>

class EaserMoveLocal;

// The root of one banner template: how long it stays in the middle, and the tween that slides it.
class BannerItem : public engine::Behaviour
{
    ENGINE_TYPE(BannerItem, engine::Behaviour)
public:
    float stayDuration = 1.0f; // seconds
    engine::Ref<EaserMoveLocal> easer;

    void MoveTo(glm::vec2 position, float duration, EaserEase ease);

protected:
    void Awake() override;
    void Update() override;
};
