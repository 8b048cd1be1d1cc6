#pragma once

#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveWrap
{
    Clamp,
    Loop,
    PingPong
};

ENGINE_ENUM_NAMES(CurveWrap, {CurveWrap::Clamp, "Clamp"}, {CurveWrap::Loop, "Loop"}, {CurveWrap::PingPong, "PingPong"})

// A keyframe curve: cubic Hermite segments between keys, with its own behaviour before the first key and
// after the last.
class Curve
{
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, CurveWrap pre = CurveWrap::Clamp, CurveWrap post = CurveWrap::Clamp);

    // Keys (0, 0) and (1, 1) with flat tangents: 3t^2 - 2t^3.
    static Curve EaseInOut01();
    static Curve Linear(float t0, float v0, float t1, float v1);

    // {"keys": [{"t": 0, "v": 0, "in": 0, "out": 0}, ...] or [[t, v, in, out], ...], "preWrap": "Clamp",
    // "postWrap": "Loop"}; a missing tangent is 0, "in"/"out" may be "step" for a held value. False with the
    // reason in `error`, leaving `out` as it was.
    static bool FromJson(const nlohmann::json& j, Curve& out, std::string& error);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    std::vector<Keyframe> _keys; // sorted by time
};

// A curve field holds its own keys inline, or names a curve resource by path (copied at load).
template <>
struct FieldCodec<Curve>
{
    static constexpr const char* NAME = "curve";
    static bool Read(const nlohmann::json& j, Curve& v, FieldContext& context, std::string& error);
};

} // namespace engine
