#pragma once

#include "engine/object/TypeFwd.h"

// The kinds of face part; also the index into a face's part list.
enum class FukuwaraiPartsType
{
    BrowL = 0,
    BrowR = 1,
    EyeL = 2,
    EyeR = 3,
    CheekL = 4,
    CheekR = 5,
    Mouth = 6,
    Nose = 7,
};

inline constexpr int FUKUWARAI_PARTS_COUNT = 8;

ENGINE_ENUM_NAMES(FukuwaraiPartsType, {FukuwaraiPartsType::BrowL, "BrowL"}, {FukuwaraiPartsType::BrowR, "BrowR"},
                  {FukuwaraiPartsType::EyeL, "EyeL"}, {FukuwaraiPartsType::EyeR, "EyeR"},
                  {FukuwaraiPartsType::CheekL, "CheekL"}, {FukuwaraiPartsType::CheekR, "CheekR"},
                  {FukuwaraiPartsType::Mouth, "Mouth"}, {FukuwaraiPartsType::Nose, "Nose"})
