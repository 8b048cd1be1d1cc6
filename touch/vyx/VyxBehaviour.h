#pragma once

#include "touch/vyx/VyxBase.h"

// The base of a card's own touch classes.
class VyxBehaviour : public VyxBase
{
    ENGINE_TYPE(VyxBehaviour, VyxBase)
protected:
    VyxBehaviour() = default;
};
