/*
 * Reads the curve table from JSON text and collects problems as messages for the caller to report.
 * A broken document or a missing list yields no table at all, while a broken entry costs only its
 * own curve.
 */
#include "touch/easer/EaserDataWrapper.h"

#include <nlohmann/json.hpp>

namespace EaserCore
{
namespace
{

using nlohmann::json;

// The name is optional but must be a string when present; the curve is required. Each failure sets
// the error and returns false through the comma operator.
bool ReadEntry(const json& entry, EaserEaseObject& out, std::string& error)
{
    if (!entry.is_object())
        return error = "expected an object", false;
    if (const auto name = entry.find("name"); name != entry.end())
    {
        if (!name->is_string())
            return error = "name: expected a string", false;
        out.name = name->get<std::string>();
    }
    const auto curve = entry.find("curve");
    if (curve == entry.end())
        return error = "no curve", false;
    if (!engine::Curve::FromJson(*curve, out.curve, error))
        return error = "curve: " + error, false;
    return true;
}

} // namespace

std::optional<EaserDataWrapper> EaserDataWrapper::Parse(std::string_view text, std::vector<std::string>& problems)
{
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
    {
        problems.push_back("not valid JSON");
        return std::nullopt;
    }
    const json* eases = nullptr;
    if (root.is_object())
        if (const auto data = root.find("data"); data != root.end() && data->is_object())
            if (const auto list = data->find("eases"); list != data->end() && list->is_array())
                eases = &*list;
    if (!eases)
    {
        problems.push_back("expected {\"data\": {\"eases\": [...]}}");
        return std::nullopt;
    }
    EaserDataWrapper wrapper;
    if (const auto current = root.find("current"); current != root.end() && current->is_number_integer())
        wrapper.current = current->get<int>();
    wrapper.data.eases.resize(eases->size());
    for (std::size_t i = 0; i < eases->size(); ++i)
    {
        std::string error;
        if (!ReadEntry((*eases)[i], wrapper.data.eases[i], error))
        {
            // The entry stays in place with an empty curve, because its index is its enumeration
            // value: if entry 2 of 5 is bad, entries 3 and 4 must not shift down.
            wrapper.data.eases[i].curve = engine::Curve();
            problems.push_back("eases[" + std::to_string(i) + "]: " + error);
        }
    }
    return wrapper;
}

} // namespace EaserCore
