#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxDragableLimited.h"

namespace engine
{
class Transform;
}

// A limited drag whose rectangle lies in the parent's space; a released object pushed out is put back on its edge.
class VyxDragableLimitedLocal : public VyxDragableLimited
{
    ENGINE_TYPE(VyxDragableLimitedLocal, VyxDragableLimited)
public:
    engine::Ref<engine::Transform> parent; // taken at creation

    void InitDrag() override;
    glm::vec2 CalcDistance() override;
    void ReleaseUpdate() override;
};
