#pragma once

#include "engine/object/Ref.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

class HamburgerMain;

// A mascot figure hidden in the stack, held by its joint until a tap finds it.
class HamburgerMofli : public VyxBehaviour
{
    ENGINE_TYPE(HamburgerMofli, VyxBehaviour)
public:
    static constexpr int POSE_HIDDEN = 0;
    static constexpr int POSE_FOUND = 1;

    engine::Ref<HamburgerMain> main;
    engine::Ref<ActiveObjectSelector> aos;
    glm::vec3 defPos{0.0f};
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Joint2D> joint;

    void ResetPos();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
