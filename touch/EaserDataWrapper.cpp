/*
 * Turns the JSON text of a curve table into named engine curves. Parse checks the outer shape,
 * then passes each element of data.eases to ReadEntry, which works down through ReadCurve to
 * ReadNumber and ReadWrap. The readers return false with a reason in error, and the outer levels
 * put their own place in front of it, so a message grows from the inside out. A bad outer shape
 * yields no table at all, while a bad entry costs only its own curve.
 */
#include "touch/EaserDataWrapper.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace EaserCore
{
namespace
{

using nlohmann::json;

// A missing member succeeds and leaves out as the caller set it. The finite test is made on the
// float, because a number such as 1e39 fits a double but not the float stored here.
bool ReadNumber(const json& object, const char* member, float& out, std::string& error)
{
    const auto it = object.find(member);
    if (it == object.end())
        return true;
    if (!it->is_number() || !std::isfinite(it->get<float>()))
        return error = std::string(member) + ": expected a finite number", false;
    out = it->get<float>();
    return true;
}

// Names must match exactly, so "clamp" is refused; a missing member keeps the caller's mode.
bool ReadWrap(const json& curve, const char* member, engine::CurveWrap& out, std::string& error)
{
    const auto it = curve.find(member);
    if (it == curve.end())
        return true;
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "Clamp")
        out = engine::CurveWrap::Clamp;
    else if (name == "Loop")
        out = engine::CurveWrap::Loop;
    else if (name == "PingPong")
        out = engine::CurveWrap::PingPong;
    else
        return error = std::string(member) + ": expected Clamp, Loop or PingPong", false;
    return true;
}

bool ReadCurve(const json& curve, engine::Curve& out, std::string& error)
{
    if (!curve.is_object())
        return error = "curve: expected an object", false;
    const auto keys = curve.find("keys");
    if (keys == curve.end() || !keys->is_array() || keys->empty())
        return error = "curve: expected a list of keys", false;
    std::vector<engine::Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        const json& key = (*keys)[i];
        engine::Keyframe frame;
        std::string why;
        // t and v are checked for presence here because ReadNumber accepts a missing member; in
        // and out may be left out.
        if (!key.is_object())
            why = "expected an object";
        else if (!key.contains("t") || !key.contains("v"))
            why = "needs t and v";
        else if (ReadNumber(key, "t", frame.time, why) && ReadNumber(key, "v", frame.value, why) &&
                 ReadNumber(key, "in", frame.inTangent, why) && ReadNumber(key, "out", frame.outTangent, why))
        {
            frames.push_back(frame);
            continue;
        }
        // A string as the second key's t gives "curve: keys[1]: t: expected a finite number".
        return error = "curve: keys[" + std::to_string(i) + "]: " + why, false;
    }
    engine::CurveWrap pre = engine::CurveWrap::Clamp;
    engine::CurveWrap post = engine::CurveWrap::Clamp;
    if (!ReadWrap(curve, "preWrap", pre, error) || !ReadWrap(curve, "postWrap", post, error))
        return error = "curve: " + error, false;
    out = engine::Curve(std::move(frames), pre, post);
    return true;
}

bool ReadEntry(const json& entry, EaserEaseObject& out, std::string& error)
{
    if (!entry.is_object())
        return error = "expected an object", false;
    // The name is read before the curve, so an entry whose curve is refused can still be
    // identified by it.
    if (const auto name = entry.find("name"); name != entry.end())
    {
        if (!name->is_string())
            return error = "name: expected a string", false;
        out.name = name->get<std::string>();
    }
    const auto curve = entry.find("curve");
    if (curve == entry.end())
        return error = "no curve", false;
    return ReadCurve(*curve, out.curve, error);
}

} // namespace

std::optional<EaserDataWrapper> EaserDataWrapper::Parse(std::string_view text, std::vector<std::string>& problems)
{
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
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
    // Sized up front so each entry keeps its index from the text, even when an earlier one is
    // refused.
    wrapper.data.eases.resize(eases->size());
    for (std::size_t i = 0; i < eases->size(); ++i)
    {
        std::string error;
        if (!ReadEntry((*eases)[i], wrapper.data.eases[i], error))
        {
            wrapper.data.eases[i].curve = engine::Curve();
            problems.push_back("eases[" + std::to_string(i) + "]: " + error);
        }
    }
    return wrapper;
}

} // namespace EaserCore
