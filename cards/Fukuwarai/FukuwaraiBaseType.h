#pragma once

#include "engine/object/TypeFwd.h"

// The faces; also the index into the face and part-set lists.
enum class FukuwaraiBaseType
{
    Dog = 0,
    Heart = 1,
    Hyottoko = 2,
    Okame = 3,
    Saru = 4,
    Mofli = 5,
};

ENGINE_ENUM_NAMES(FukuwaraiBaseType, {FukuwaraiBaseType::Dog, "Dog"}, {FukuwaraiBaseType::Heart, "Heart"},
                  {FukuwaraiBaseType::Hyottoko, "Hyottoko"}, {FukuwaraiBaseType::Okame, "Okame"},
                  {FukuwaraiBaseType::Saru, "Saru"}, {FukuwaraiBaseType::Mofli, "Mofli"})
