/*
 * Creates one generator on first use, seeded from random_device, and shares it between later
 * calls.
 */
#include "core/base/EnumCommon.h"

#include <random>

engine::RandomGenerator& EnumCommon::Generator()
{
    static engine::RandomGenerator generator(std::random_device{}());
    return generator;
}
