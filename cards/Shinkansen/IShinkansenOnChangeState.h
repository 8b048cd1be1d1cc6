#pragma once

#include "cards/Shinkansen/ShinkansenState.h"

struct ShinkansenNormalEdition;
struct ShinkansenHyperEdition;

// Hears running-state changes of a train of one edition: the normal train tells every listener in the scene of
// every change, also one to the state it already had; a hyper train calls its own listeners directly. The edition
// keeps the two kinds of listener apart, so that a broadcast of one train never reaches the other's.
template <typename Edition>
class IShinkansenOnChangeStateOf
{
public:
    virtual ~IShinkansenOnChangeStateOf() = default;
    virtual void OnChangeState(ShinkansenState state) = 0;
};

using IShinkansenOnChangeState = IShinkansenOnChangeStateOf<ShinkansenNormalEdition>;
