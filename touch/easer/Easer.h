#pragma once

#include "engine/runtime/Color.h"
#include "touch/easer/EaserEase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Easing through the curves of the table "easer_data": from + (to - from) x curve(t). Without a curve for a
// value, t is clamped to [0, 1] and eased linearly. Main thread only; the table loads on the first call.
class Easer
{
public:
    static constexpr const char* DATA_FILENAME = "easer_data.asset";
    // Where the authoring tool writes the table and the enumeration; not read at run time.
    static constexpr const char* DATA_PATH = "Extension/Easer/EaserOutput/Resources";
    static constexpr const char* ENUM_PATH = "Extension/Easer/EaserOutput/Enums";

    static void Initialize();

    // t is not clamped when a curve exists: overshooting curves leave [from, to], and t beyond [0, 1] follows
    // the curve's own behaviour beyond its keys.
    static float Ease(EaserEase easeType, float from, float to, float t);
    // Period 2: the curve runs forward while t goes 0 to 1 and back while t goes 1 to 2.
    static float PingPong(EaserEase easeType, float from, float to, float t);
    // Eases a value t that itself moves from `from` to `to`; returns `from` when the two are equal.
    static float Ease2(EaserEase easeType, float from, float to, float t);

    static glm::vec2 EaseVector2(EaserEase easeType, glm::vec2 from, glm::vec2 to, float t);
    static glm::vec3 EaseVector3(EaserEase easeType, glm::vec3 from, glm::vec3 to, float t);
    static glm::vec4 EaseVector4(EaserEase easeType, glm::vec4 from, glm::vec4 to, float t);
    static engine::Color EaseColor(EaserEase easeType, const engine::Color& from, const engine::Color& to, float t);
    // Normalised linear interpolation with the eased parameter clamped to [0, 1]: stays on the arc between the two.
    static glm::quat EaseQuaternion(EaserEase easeType, glm::quat from, glm::quat to, float t);

private:
    static inline bool _initialized = false;
};
