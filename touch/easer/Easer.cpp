/*
 * Maps a parameter through a curve fetched from EaserDataManager and scales the result between two
 * values. The scalar Ease does the lookup and the initialisation on first use; the other functions
 * reshape t before calling it or apply it per component, so they share its fallback and its
 * overshoot unless they clamp.
 */
#include "touch/easer/Easer.h"

#include "engine/assets/Curve.h"
#include "touch/easer/EaserDataManager.h"

#include <algorithm>
#include <cmath>

void Easer::Initialize()
{
    if (_initialized)
        return;
    EaserCore::EaserDataManager::Init();
    _initialized = true;
}

float Easer::Ease(EaserEase easeType, float from, float to, float t)
{
    if (!_initialized)
        Initialize();
    const engine::Curve* curve = EaserCore::EaserDataManager::GetCurve(easeType);
    const float v = curve ? curve->Evaluate(t) : std::clamp(t, 0.0f, 1.0f);
    return (to - from) * v + from;
}

float Easer::PingPong(EaserEase easeType, float from, float to, float t)
{
    // Folds t into 0 to 2, then mirrors it around 1: t = 2.5 gives p = 0.5 and u = 0.5, while t =
    // 1.5 also gives u = 0.5 on the way back.
    const float p = std::clamp(t - 2.0f * std::floor(t * 0.5f), 0.0f, 2.0f);
    const float u = 1.0f - std::abs(p - 1.0f);
    return Ease(easeType, from, to, u);
}

float Easer::Ease2(EaserEase easeType, float from, float to, float t)
{
    if (from == to)
        return from;
    // With from 10, to 20 and t 15, u is 0.5; a curve value of 0.25 there returns 12.5. The
    // equality test above prevents a division by zero.
    const float u = (t - from) / (to - from);
    return (to - from) * Ease(easeType, 0.0f, 1.0f, u) + from;
}

glm::vec2 Easer::EaseVector2(EaserEase easeType, glm::vec2 from, glm::vec2 to, float t)
{
    return {Ease(easeType, from.x, to.x, t), Ease(easeType, from.y, to.y, t)};
}

glm::vec3 Easer::EaseVector3(EaserEase easeType, glm::vec3 from, glm::vec3 to, float t)
{
    return {Ease(easeType, from.x, to.x, t), Ease(easeType, from.y, to.y, t), Ease(easeType, from.z, to.z, t)};
}

glm::vec4 Easer::EaseVector4(EaserEase easeType, glm::vec4 from, glm::vec4 to, float t)
{
    return {Ease(easeType, from.x, to.x, t), Ease(easeType, from.y, to.y, t), Ease(easeType, from.z, to.z, t),
            Ease(easeType, from.w, to.w, t)};
}

engine::Color Easer::EaseColor(EaserEase easeType, const engine::Color& from, const engine::Color& to, float t)
{
    return {Ease(easeType, from.r, to.r, t), Ease(easeType, from.g, to.g, t), Ease(easeType, from.b, to.b, t),
            Ease(easeType, from.a, to.a, t)};
}

glm::quat Easer::EaseQuaternion(EaserEase easeType, glm::quat from, glm::quat to, float t)
{
    const float s = std::clamp(Ease(easeType, 0.0f, 1.0f, t), 0.0f, 1.0f);
    // q and -q are one rotation: take the nearer of the two so the blend follows the short arc.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    const glm::quat blended = from * (1.0f - s) + to * s;
    const float length = glm::length(blended);
    // A weighted sum of unit quaternions is generally shorter than 1, so it is rescaled; a zero
    // sum falls back to from.
    return length > 0.0f ? blended / length : from;
}
