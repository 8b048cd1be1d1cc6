/*
 * Registers the normal train's passenger and offers its inherited OnChangeState as an operation.
 */
#include "cards/Shinkansen/ShinkansenPassenger.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ShinkansenPassenger)

void ShinkansenPassenger::Describe(engine::TypeBuilder<ShinkansenPassenger>& type)
{
    type.Operation("OnChangeState", &ShinkansenPassenger::OnChangeState);
}
