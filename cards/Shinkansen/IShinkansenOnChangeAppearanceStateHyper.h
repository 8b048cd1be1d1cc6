#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceHyperState.h"

// Hears its own hyper train coming in, reaching the screen and going out; the train calls it directly.
class IShinkansenOnChangeAppearanceStateHyper
{
public:
    virtual ~IShinkansenOnChangeAppearanceStateHyper() = default;
    virtual void OnChangeAppearanceState(ShinkansenAppearanceHyperState state) = 0;
};
