#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>

class TwinkleEmitter;

// Makes sparkle emitters on demand from the authored emitter template.
class TwinkleFX
{
public:
    TwinkleFX() = delete;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/twinkeEmitter";

    // An emitter at `pos` scattering `fps` sparkles a second over the half extents `rect` for `duration`
    // seconds; none, with a logged error, when the template cannot be had.
    static TwinkleEmitter* Make(glm::vec3 pos, glm::vec2 rect, float duration, int fps);
    // The same from another emitter template.
    static TwinkleEmitter* MakeFrom(std::string_view templatePath, glm::vec3 pos, glm::vec2 rect, float duration,
                                    int fps);
};
