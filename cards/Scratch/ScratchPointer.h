#pragma once

#include "engine/physics2d/Physics2D.h"

#include <vector>

// The pointer's point tests of the scratch game: the colliders at the polled pointer's world point, seen
// through the main camera, as a ray of zero direction and length POINT_TEST_LENGTH answers them.
class ScratchPointer
{
public:
    ScratchPointer() = delete;

    static constexpr float POINT_TEST_LENGTH = 10.0f;

    static std::vector<engine::RaycastHit2D> All(int layerMask = engine::LayerMask::DEFAULT_RAYCAST_LAYERS);
    // The first collider at the point, in creation order; none when there is no camera or collider.
    static engine::RaycastHit2D First();
};
