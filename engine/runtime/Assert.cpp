/*
 * Logs a failed check as "file:line: message (condition)" through the runtime channel, so
 * switching the developer log off does not hide it.
 */
#include "engine/runtime/Assert.h"

#include "engine/runtime/Log.h"

#include <cstdlib>
#include <string>

namespace engine
{

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line)
{
    Log::RuntimeError(std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (" +
                      std::string(condition) + ")");
#ifndef NDEBUG
    std::abort();
#endif
}

} // namespace engine
