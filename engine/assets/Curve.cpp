/*
 * Turns JSON into a keyframe curve and samples it at a time. Reading goes from the field codec,
 * which takes either an asset path or an inline object, through the key, tangent and wrap readers
 * into a constructor that sorts the keys by time. Evaluate depends on that order: it folds an
 * out-of-range time back into the key range, finds the two surrounding keys by binary search and
 * blends them with a cubic. An infinite tangent marks a step from parsing through to sampling.
 */
#include "engine/assets/Curve.h"

#include "engine/assets/Asset.h"
#include "engine/object/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine
{
namespace
{

// Folds t into [start, end] as the wrap mode says; Clamp leaves it to the caller.
float Wrap(float t, float start, float end, CurveWrap mode)
{
    // Keys that all share one time leave no range to fold into, and a zero length would make fmod
    // return NaN.
    const float length = end - start;
    if (length <= 0.0f)
        return start;
    if (mode == CurveWrap::Loop)
    {
        // fmod keeps the sign of its first operand, so a negative remainder is moved up one
        // length: over 0 to 2, t = -0.5 gives -0.5, then 1.5.
        float local = std::fmod(t - start, length);
        if (local < 0.0f)
            local += length;
        return start + local;
    }
    if (mode == CurveWrap::PingPong)
    {
        // One period is a pass forward and a pass back, and its second half is mirrored: over 0 to
        // 2, t = 3 gives 4 - 3 = 1.
        float local = std::fmod(t - start, 2.0f * length);
        if (local < 0.0f)
            local += 2.0f * length;
        return start + (local <= length ? local : 2.0f * length - local);
    }
    return std::clamp(t, start, end);
}

bool ReadTangent(const nlohmann::json& j, float& out, std::string& error)
{
    if (j.is_number())
        return out = j.get<float>(), true;
    // Infinity stands for a step; Evaluate looks for it with isfinite before any arithmetic uses
    // the tangent.
    if (j.is_string() && j.get<std::string>() == "step")
        return out = std::numeric_limits<float>::infinity(), true;
    return error = "a tangent is a number or \"step\"", false;
}

bool ReadKey(const nlohmann::json& j, Keyframe& key, std::string& error)
{
    if (j.is_array())
    {
        if (j.size() < 2 || j.size() > 4 || !j[0].is_number() || !j[1].is_number())
            return error = "a key is [time, value, in, out]", false;
        key.time = j[0].get<float>();
        key.value = j[1].get<float>();
        // Tangents left out of the list keep the values the key already had.
        if (j.size() > 2 && !ReadTangent(j[2], key.inTangent, error))
            return false;
        return j.size() <= 3 || ReadTangent(j[3], key.outTangent, error);
    }
    if (!j.is_object())
        return error = "a key is an object or a list", false;
    // The default json object iterates in sorted name order, so if a key gives both "t" and
    // "time", "time" is read last and wins.
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        const std::string& name = it.key();
        if ((name == "t" || name == "time" || name == "v" || name == "value") && !it->is_number())
            return error = "key " + name + " is not a number", false;
        if (name == "t" || name == "time")
            key.time = it->get<float>();
        else if (name == "v" || name == "value")
            key.value = it->get<float>();
        else if (name == "in" || name == "inTangent")
        {
            if (!ReadTangent(*it, key.inTangent, error))
                return false;
        }
        else if (name == "out" || name == "outTangent")
        {
            if (!ReadTangent(*it, key.outTangent, error))
                return false;
        }
        else
            return error = "unknown key member " + name, false;
    }
    return true;
}

bool ReadWrap(const nlohmann::json& j, const char* name, CurveWrap& out, std::string& error)
{
    // An absent member is no error and leaves the caller's default in place.
    const auto it = j.find(name);
    if (it == j.end())
        return true;
    if (it->is_string())
        for (const auto& entry : EnumNames(CurveWrap{}))
            if (it->get<std::string>() == entry.name)
                return out = entry.value, true;
    return error = std::string(name) + " must be Clamp, Loop or PingPong", false;
}

} // namespace

bool Curve::FromJson(const nlohmann::json& j, Curve& out, std::string& error)
{
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
        return error = "a curve needs a list of keys", false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "keys" && it.key() != "preWrap" && it.key() != "postWrap" && it.key() != "name")
            return error = "unknown curve member " + it.key(), false;
    // Everything is parsed into locals and assigned at the end, so a failure leaves `out` as it
    // was. An empty list is accepted and evaluates to 0.
    std::vector<Keyframe> keys(j["keys"].size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!ReadKey(j["keys"][i], keys[i], error))
            return error = "keys[" + std::to_string(i) + "]: " + error, false;
    CurveWrap pre = CurveWrap::Clamp;
    CurveWrap post = CurveWrap::Clamp;
    if (!ReadWrap(j, "preWrap", pre, error) || !ReadWrap(j, "postWrap", post, error))
        return false;
    out = Curve(std::move(keys), pre, post);
    return true;
}

bool FieldCodec<Curve>::Read(const nlohmann::json& j, Curve& v, FieldContext&, std::string& error)
{
    if (j.is_string())
    {
        const std::shared_ptr<Curve> loaded = LoadAsset<Curve>(j.get<std::string>(), error);
        if (!loaded)
            return false;
        // Copies the curve, so later changes to this field don't reach the shared asset.
        v = *loaded;
        return true;
    }
    return Curve::FromJson(j, v, error);
}

Curve::Curve(std::vector<Keyframe> keys, CurveWrap pre, CurveWrap post)
    : preWrap(pre), postWrap(post), _keys(std::move(keys))
{
    // Stability keeps keys of equal time in their given order, which allows a jump: with values 0
    // then 5 both at time 1, the curve approaches 0 and yields 5 at exactly 1.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::EaseInOut01()
{
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    // With both tangents equal to the slope, the cubic reduces to a straight line. Equal times get
    // slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    if (_keys.size() == 1)
        return _keys.front().value;
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    float t = time;
    // A time exactly on either end isn't wrapped. A loop over 0 to 2 therefore gives the last
    // key's value at 2, but the first key's time at 4.
    if (t < start)
        t = Wrap(t, start, end, preWrap);
    else if (t > end)
        t = Wrap(t, start, end, postWrap);

    // Finds the first key strictly after t, so a time that falls on a key starts the segment
    // leaving it.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
    if (next == _keys.begin())
        return _keys.front().value;
    if (next == _keys.end())
        return _keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f)
        return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value; // a stepped key holds its value
    // Cubic Hermite blend. Tangents are slopes per unit of time, so dt scales them to the segment:
    // from (0, 0) to (2, 4) with flat tangents, t = 1 gives s = 0.5 and 0.5 * 4 = 2; an out
    // tangent of 2 adds 0.125 * 2 * 2 = 0.5.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
