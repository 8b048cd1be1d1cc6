/*
 * Registers the marker's touch and reset calls with the engine as named operations.
 */
#include "cards/Scratch/ScratchAreaMarker.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ScratchAreaMarker)

void ScratchAreaMarker::Describe(engine::TypeBuilder<ScratchAreaMarker>& type)
{
    type.Operation("OnTouch", &ScratchAreaMarker::OnTouch).Operation("Setup", &ScratchAreaMarker::Setup);
}
