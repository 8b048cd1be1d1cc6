#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceHyperState.h"
#include "cards/Shinkansen/ShinkansenSoundSet.h"

// A hyper train's sound sets are read and played as the normal train's are.
using ShinkansenSoundSetHyper = ShinkansenSoundSet;
