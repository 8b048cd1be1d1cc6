#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxPositionSnap.h"

namespace engine
{
class GameObject;
}

// A position spring whose target is another object, read again at every press so a moving target is followed.
class VyxPositionSnapTarget : public VyxPositionSnap
{
    ENGINE_TYPE(VyxPositionSnapTarget, VyxPositionSnap)
public:
    engine::Ref<engine::GameObject> target;

    void SetTarget(engine::GameObject* object);

    void OnTouchBegan(engine::PointerEventData& e) override;

private:
    void ReadTarget();
};
