/*
 * Registers a behaviour type that exposes no fields or operations.
 */
#include "cards/Finding/FindingMofliBGController.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(FindingMofliBGController)

void FindingMofliBGController::Describe(engine::TypeBuilder<FindingMofliBGController>&) {}
