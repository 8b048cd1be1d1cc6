/*
 * Registers the hyper train's passenger, with the inherited OnChangeState as its one named
 * operation.
 */
#include "cards/Shinkansen/ShinkansenPassengerHyper.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ShinkansenPassengerHyper)

void ShinkansenPassengerHyper::Describe(engine::TypeBuilder<ShinkansenPassengerHyper>& type)
{
    type.Operation("OnChangeState", &ShinkansenPassengerHyper::OnChangeState);
}
