#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"

// Hears the train coming in, reaching the screen and going out.
class IShinkansenOnChangeAppearanceState
{
public:
    virtual ~IShinkansenOnChangeAppearanceState() = default;
    virtual void OnChangeAppearanceState(ShinkansenAppearanceState state) = 0;
};
