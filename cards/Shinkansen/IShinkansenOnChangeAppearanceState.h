#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"

struct ShinkansenNormalEdition;
struct ShinkansenHyperEdition;

// Hears a train of one edition coming in, reaching the screen and going out (a hyper train calls its own
// listeners directly); the edition keeps the two kinds of listener apart.
template <typename Edition>
class IShinkansenOnChangeAppearanceStateOf
{
public:
    virtual ~IShinkansenOnChangeAppearanceStateOf() = default;
    virtual void OnChangeAppearanceState(ShinkansenAppearanceState state) = 0;
};

using IShinkansenOnChangeAppearanceState = IShinkansenOnChangeAppearanceStateOf<ShinkansenNormalEdition>;
