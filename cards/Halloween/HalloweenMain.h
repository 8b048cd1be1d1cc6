#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine
{
class Transform;
}

class HalloweenItem;

// The dress-up's controller: one costume worn at a time, and the Mofli swelling and settling with it.
class HalloweenMain : public engine::Behaviour
{
    ENGINE_TYPE(HalloweenMain, engine::Behaviour)
public:
    engine::Ref<engine::Transform> mofliTransform;
    engine::Ref<HalloweenItem> currentAttachItem;

    void OnAttatch(HalloweenItem* item);
    void OnDetach(HalloweenItem* item);

protected:
    void Start() override;
    void Update() override;
};
