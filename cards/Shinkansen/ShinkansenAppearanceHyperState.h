#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"

// A hyper train comes in, shows and goes out as the normal one does, under the same names in scene data.
using ShinkansenAppearanceHyperState = ShinkansenAppearanceState;
