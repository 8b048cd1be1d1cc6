/*
 * Appends "<object>.<callback>" to one process-wide journal when the shared filter lets the
 * callback through; both lists live in function statics, so entries stay until a test clears them.
 */
#include "tests/support/Recorder.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(Recorder)

void Recorder::Describe(engine::TypeBuilder<Recorder>& type)
{
    type.Field("counter", &Recorder::counter).Operation("Ping", &Recorder::Ping);
}

std::vector<std::string>& Recorder::Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string>& Recorder::Filter()
{
    static std::vector<std::string> filter;
    return filter;
}

void Recorder::Note(const char* callback)
{
    const auto& filter = Filter();
    // Names must match the filter exactly, capitals included.
    if (!filter.empty() && std::find(filter.begin(), filter.end(), callback) == filter.end())
        return;
    Journal().push_back(GetGameObject().Name() + "." + callback);
}
