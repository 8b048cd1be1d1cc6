#pragma once

#include "cards/Mokkin/MokkinState.h"

// Told when the xylophone changes its form.
class IMokkinOnChangeState
{
public:
    virtual ~IMokkinOnChangeState() = default;

    virtual void OnChangeState(MokkinState state) = 0;
};
