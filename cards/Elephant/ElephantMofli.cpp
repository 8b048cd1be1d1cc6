/*
 * Plays the "normal" sequence on touch; on release it looks for spots in reach, gives their
 * position to the VyxPositionSnap and plays their sequence. With none in reach, tgtPos and snapID
 * keep their last values.
 */
#include "cards/Elephant/ElephantMofli.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>

#include <string>

ENGINE_DEFINE_TYPE(ElephantMofli)

void ElephantMofli::Describe(engine::TypeBuilder<ElephantMofli>& type)
{
    type.Field("snapTgts", &ElephantMofli::snapTgts).Field("snapID", &ElephantMofli::snapID);
}

void ElephantMofli::Start()
{
    positionSnap = GetComponent<VyxPositionSnap>();
    soc = GetComponent<SequencialObjectController>();
}

void ElephantMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (soc)
        soc->PlaySequence("normal");
}

void ElephantMofli::OnTouchEnd(engine::PointerEventData&)
{
    const glm::vec3 here = GetTransform().Position();
    // The search goes on after a hit, so of several spots in reach the last in the list sets the
    // target.
    for (std::size_t i = 0; i < snapTgts.size(); ++i)
    {
        const engine::GameObject* spot = snapTgts[i].Get();
        if (!spot)
            continue;
        const glm::vec3 there = spot->GetTransform().Position();
        // Measured in three dimensions, so a gap in z counts too.
        if (glm::distance(there, here) >= SNAP_DISTANCE)
            continue;
        snapID = static_cast<int>(i);
        if (positionSnap)
            positionSnap->tgtPos = glm::vec2(there);
        if (soc)
            soc->PlaySequence("snap" + std::to_string(i));
    }
}
