#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/ShinkansenHyperState.h"

using IShinkansenOnChangeStateHyper = IShinkansenOnChangeStateOf<ShinkansenHyperEdition>;
