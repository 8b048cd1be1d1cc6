#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine
{
class Camera;
class Transform;
} // namespace engine

// Frames the scene for a 4:3 or a 16:9 screen once, when the scene opens: the camera's place and size come from
// the authored marker and size of the screen's format.
class CamAdjuster : public engine::Behaviour
{
    ENGINE_TYPE(CamAdjuster, engine::Behaviour)
public:
    enum class AspectType
    {
        Ratio4x3 = 0,
        Ratio16x9 = 1
    };
    friend ENGINE_ENUM_NAMES(AspectType, {AspectType::Ratio4x3, "Ratio4x3"}, {AspectType::Ratio16x9, "Ratio16x9"})

        // Below this width / height a screen counts as 4:3 (160/91, a little under 16/9).
        static constexpr float AspectThreashold = 1.7582417f;

    engine::Ref<engine::Transform> point4x3;
    engine::Ref<engine::Transform> point16x9;
    float size4x3 = 7.68f;
    float size16x9 = 7.0f;
    bool enableSafeArea = false;

    static AspectType ScreenAspectType();
    static float ScreenAspectRatio(); // width / height in pixels

    void Adjust();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Camera* _myCamera = nullptr;
};
