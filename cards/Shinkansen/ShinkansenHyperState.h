#pragma once

#include "cards/Shinkansen/ShinkansenState.h"

// A hyper train runs, stops and is heard as the normal one does, under the same names in scene data.
using ShinkansenHyperState = ShinkansenState;
