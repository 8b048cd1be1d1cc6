/*
 * Converts a hue, saturation and value to an opaque colour by picking one of six hue sectors and
 * blending within it.
 */
#include "paint/ColorUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

engine::Color ColorUtility::HSVToRGB(float h, float s, float v)
{
    // The relative part is smaller than any nonzero saturation, so in practice just zero or a
    // vanishingly small one counts as grey. That path ignores the hue, even one out of range.
    const float grey = std::max(1e-6f * std::abs(s), 8.0f * std::numeric_limits<float>::min());
    if (std::abs(s) <= grey)
        return {std::clamp(v, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f), 1.0f};
    const float scaled = h * 6.0f;
    const int sector = static_cast<int>(scaled); // toward zero: a hue just below 0 still lands in sector 0
    // Hue 0.25 scales to 1.5: sector 1, fraction 0.5. At full saturation and value that gives
    // (0.5, 1, 0).
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (sector)
    {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    // A hue of exactly 1 makes sector 6 and ends here, not at red.
    default:
        break; // black
    }
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1.0f};
}
