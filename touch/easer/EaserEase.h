/*
 * Numbers the easing curves and ties each number to a name, so code can pick a curve by name while
 * the value doubles as a position in the curve table. The enum, the count and the name list
 * describe one set and have to change together. Reordering or inserting a value shifts the later
 * ones onto other curves.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The curves of the curve table "easer_data"; a value is also the index of its curve in the table.
enum class EaserEase
{
    // Values 0 to 14 run in threes per family, in, out, then in-out: Back is 3, 4 and 5.
    InSine = 0,
    OutSine = 1,
    InOutSine = 2,
    InBack = 3,
    OutBack = 4,
    InOutBack = 5,
    InCubic = 6,
    OutCubic = 7,
    InOutCubic = 8,
    InElastic = 9,
    OutElastic = 10,
    InOutElastic = 11,
    InBounce = 12,
    OutBounce = 13,
    InOutBounce = 14,
    Flat = 15,
    MonsterBounce = 16,
    RacerJump = 17,
    SinLoop = 18,
    OutBoyon = 19,
    SushiRotation = 20,
    SushiJump = 21,
    SushiFeint = 22,
    CutleryCorrect = 23,
    CutleryFalse = 24,
    CutleryFalseRotate = 25,
    CutleryCorrectRotate = 26,
    SushiShipMove = 27,
    KoboshiRotation = 28,
    SinTwoLoop = 29,
    CherryBlosAnimalFall = 30,
};

// The highest value plus one: numbering starts at 0 with no gaps, so 30 gives 31, and a valid
// index is 0 to 30.
inline constexpr int EASER_EASE_COUNT = 31;

// Each value is paired with text spelled like its enumerator; a value added above needs a pair
// here to have a name.
ENGINE_ENUM_NAMES(EaserEase, {EaserEase::InSine, "InSine"}, {EaserEase::OutSine, "OutSine"},
                  {EaserEase::InOutSine, "InOutSine"}, {EaserEase::InBack, "InBack"}, {EaserEase::OutBack, "OutBack"},
                  {EaserEase::InOutBack, "InOutBack"}, {EaserEase::InCubic, "InCubic"},
                  {EaserEase::OutCubic, "OutCubic"}, {EaserEase::InOutCubic, "InOutCubic"},
                  {EaserEase::InElastic, "InElastic"}, {EaserEase::OutElastic, "OutElastic"},
                  {EaserEase::InOutElastic, "InOutElastic"}, {EaserEase::InBounce, "InBounce"},
                  {EaserEase::OutBounce, "OutBounce"}, {EaserEase::InOutBounce, "InOutBounce"},
                  {EaserEase::Flat, "Flat"}, {EaserEase::MonsterBounce, "MonsterBounce"},
                  {EaserEase::RacerJump, "RacerJump"}, {EaserEase::SinLoop, "SinLoop"},
                  {EaserEase::OutBoyon, "OutBoyon"}, {EaserEase::SushiRotation, "SushiRotation"},
                  {EaserEase::SushiJump, "SushiJump"}, {EaserEase::SushiFeint, "SushiFeint"},
                  {EaserEase::CutleryCorrect, "CutleryCorrect"}, {EaserEase::CutleryFalse, "CutleryFalse"},
                  {EaserEase::CutleryFalseRotate, "CutleryFalseRotate"},
                  {EaserEase::CutleryCorrectRotate, "CutleryCorrectRotate"},
                  {EaserEase::SushiShipMove, "SushiShipMove"}, {EaserEase::KoboshiRotation, "KoboshiRotation"},
                  {EaserEase::SinTwoLoop, "SinTwoLoop"}, {EaserEase::CherryBlosAnimalFall, "CherryBlosAnimalFall"})
