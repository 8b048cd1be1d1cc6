#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceState.h"
#include "cards/Shinkansen/ShinkansenAppearanceHyperState.h"

using IShinkansenOnChangeAppearanceStateHyper = IShinkansenOnChangeAppearanceStateOf<ShinkansenHyperEdition>;
