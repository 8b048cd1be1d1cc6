#include "engine/assets/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Folds t into [start, end] as the wrap mode says; Clamp leaves it to the caller.
float Wrap(float t, float start, float end, CurveWrap mode)
{
    const float length = end - start;
    if (length <= 0.0f)
        return start;
    if (mode == CurveWrap::Loop)
    {
        float local = std::fmod(t - start, length);
        if (local < 0.0f)
            local += length;
        return start + local;
    }
    if (mode == CurveWrap::PingPong)
    {
        float local = std::fmod(t - start, 2.0f * length);
        if (local < 0.0f)
            local += 2.0f * length;
        return start + (local <= length ? local : 2.0f * length - local);
    }
    return std::clamp(t, start, end);
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys, CurveWrap pre, CurveWrap post)
    : preWrap(pre), postWrap(post), _keys(std::move(keys))
{
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::EaseInOut01()
{
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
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
    if (t < start)
        t = Wrap(t, start, end, preWrap);
    else if (t > end)
        t = Wrap(t, start, end, postWrap);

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
