/*
 * Registers a marker with no fields, which BalloonWheelDraggable finds by type.
 */
#include "cards/Balloon/BalloonWheelRoot.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonWheelRoot)

void BalloonWheelRoot::Describe(engine::TypeBuilder<BalloonWheelRoot>&) {}
