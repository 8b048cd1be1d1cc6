#pragma once

#include "cards/Ocarina/OcarinaSoundState.h"
#include "cards/Ocarina/OcarinaState.h"

// Told after every hole event who sounds now, so the speaker can look the part.
class IOnOcarinaSoundOrStop
{
public:
    virtual ~IOnOcarinaSoundOrStop() = default;

    virtual void OnOcarinaSoundOrStop(OcarinaState state, OcarinaSoundState soundState) = 0;
};
