#pragma once

#include "touch/vyx/VyxBase.h"

// The base of the reusable touch components.
class VyxCommon : public VyxBase
{
    ENGINE_TYPE(VyxCommon, VyxBase)
protected:
    VyxCommon() = default;
};
