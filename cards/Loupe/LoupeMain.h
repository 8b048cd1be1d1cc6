#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

// The magnifying glass: a second camera follows it over the enlarged copy of the picture, and each pick-up shows one
// of the creatures that only the lens can see.
class LoupeMain : public VyxBehaviour
{
    ENGINE_TYPE(LoupeMain, VyxBehaviour)
public:
    static constexpr int POSE_REST = 0;
    static constexpr int POSE_HELD = 1;
    static constexpr float COPY_SCALE = 2.0f;
    static constexpr float COPY_OFFSET_X = 35.0f;
    static constexpr float CAMERA_Z = -10.0f;

    engine::Ref<engine::GameObject> bugmofli; // its selector holds the creatures of the enlarged view
    engine::Ref<engine::GameObject> adultcam;

    // Where the second camera stands for a glass at `glass`: over the matching point of the copy.
    static glm::vec3 CameraPosition(glm::vec3 glass);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    ActiveObjectSelector* Poses();

    engine::Ref<ActiveObjectSelector> _poses;
};
