#pragma once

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

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    std::vector<Keyframe> _keys; // sorted by time
};

} // namespace engine
