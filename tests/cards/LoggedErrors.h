/*
 * Counts the Error-level records of a captured log, giving tests one number to compare; an empty
 * capture gives 0.
 */
#pragma once

#include "engine/runtime/Log.h"

#include <algorithm>

// How many errors a capture holds.
inline long LoggedErrors(const engine::CaptureLog& log)
{
    return static_cast<long>(std::count_if(log.records.begin(), log.records.end(),
                                           [](const auto& record) { return record.level == engine::LogLevel::Error; }));
}
