#pragma once

#include "engine/object/TypeFwd.h"

// A hyper body's collider form: a circle for the ball, a polygon for the other two.
enum class SballMofli
{
    BALL = 0,
    TRI = 1,
    SQU = 2
};

ENGINE_ENUM_NAMES(SballMofli, {SballMofli::BALL, "BALL"}, {SballMofli::TRI, "TRI"}, {SballMofli::SQU, "SQU"})
