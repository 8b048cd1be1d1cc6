/*
 * Ties the shared passenger behaviour to the normal train's listener interface, adding nothing
 * else.
 */
#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/ShinkansenPassengerOf.h"

// The normal train's passenger.
class ShinkansenPassenger : public ShinkansenPassengerOf<IShinkansenOnChangeState>
{
    ENGINE_TYPE(ShinkansenPassenger, VyxBehaviour)
};
