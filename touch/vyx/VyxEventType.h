/*
 * Gives each pointer callback a number and a name, so that a binding can state which event it
 * wants.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The touch events a touch component handles, one per pointer callback.
enum class VyxEventType
{
    TouchBegan = 0,
    TouchEnd = 1,
    Click = 2,
    TouchMoveBegan = 3,
    TouchMoveEnd = 4,
    TouchMove = 5,
    TouchDrop = 6,
    TouchEnter = 7,
    TouchLeave = 8,
};

// A new event needs an entry here as well as in the enum, since the names are listed by hand.
ENGINE_ENUM_NAMES(VyxEventType, {VyxEventType::TouchBegan, "TouchBegan"}, {VyxEventType::TouchEnd, "TouchEnd"},
                  {VyxEventType::Click, "Click"}, {VyxEventType::TouchMoveBegan, "TouchMoveBegan"},
                  {VyxEventType::TouchMoveEnd, "TouchMoveEnd"}, {VyxEventType::TouchMove, "TouchMove"},
                  {VyxEventType::TouchDrop, "TouchDrop"}, {VyxEventType::TouchEnter, "TouchEnter"},
                  {VyxEventType::TouchLeave, "TouchLeave"})
