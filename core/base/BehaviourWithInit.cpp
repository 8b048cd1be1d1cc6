#include "core/base/BehaviourWithInit.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BehaviourWithInit)

void BehaviourWithInit::Describe(engine::TypeBuilder<BehaviourWithInit>&) {}

void BehaviourWithInit::InitIfNeeded()
{
    if (_isInitialized)
        return;
    Init();
    _isInitialized = true; // after Init returns: a re-entrant ask during Init runs it again, as callers expect
}
