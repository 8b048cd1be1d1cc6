#pragma once

#include "cards/Shinkansen/ShinkansenMoveDirectionState.h"

// A hyper train moves as the normal one does, under the same names in scene data.
using ShinkansenMoveDirectionHyperState = ShinkansenMoveDirectionState;
