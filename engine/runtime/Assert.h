#pragma once

#include <string_view>

namespace engine
{
// Our own bug: stops a debug build at once; a release build logs it and the caller returns safely.
void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);
} // namespace engine

#define ENGINE_ASSERT(condition, message)                                                                              \
    ((condition) ? true : (::engine::AssertFailed(#condition, message, __FILE__, __LINE__), false))
