/*
 * Ties the shared passenger behaviour to the hyper listener interface, keeping both editions
 * distinct types.
 */
#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeStateHyper.h"
#include "cards/Shinkansen/ShinkansenPassengerOf.h"

// A hyper train's passenger.
class ShinkansenPassengerHyper : public ShinkansenPassengerOf<IShinkansenOnChangeStateHyper>
{
    ENGINE_TYPE(ShinkansenPassengerHyper, VyxBehaviour)
};
