#include "cards/Finding/FindingMofliBGController.h"

ENGINE_DEFINE_TYPE(FindingMofliBGController)

void FindingMofliBGController::Describe(engine::TypeBuilder<FindingMofliBGController>&) {}
