#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Rect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

class Renderer;
class SortingGroup;

// A mask as one drawing sees it: where its shape lies this frame and which renderers it affects. Valid for
// that drawing only.
struct SpriteMaskShape
{
    glm::mat4 worldToTexel{1.0f}; // world point to the mask texture's pixels (x, y), along the mask's own z
    const Texture* texture = nullptr;
    Rect rect; // the sprite's pixels on its texture
    float alphaCutoff = 0.2f;
    glm::vec2 worldMin{0.0f}; // the shape's box in world x and y
    glm::vec2 worldMax{0.0f};
    const SortingGroup* group = nullptr; // a mask under a group affects only that group's renderers
    bool customRange = false;
    glm::ivec2 back{0};  // (sorting layer index, order), excluded
    glm::ivec2 front{0}; // included

    bool Affects(const Renderer& renderer, const SortingGroup* rendererGroup) const;
    // Whether a point in the texture's pixels lies inside the shape: alpha, interpolated, above the cutoff.
    bool Covers(glm::vec2 texel) const;
};

// Marks out an area with its sprite's shape (pixels whose alpha is above `alphaCutoff`) in which sprite
// renderers are shown or hidden by their `maskInteraction`. It draws nothing itself. Without a custom range
// it affects every sprite; with one, those whose sorting layer and order lie above the back (excluded) and up
// to the front (included).
class SpriteMask final : public Behaviour
{
    ENGINE_TYPE(SpriteMask, Behaviour)
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // Its shape for this frame; none without a usable sprite.
    std::optional<SpriteMaskShape> Shape() const;
};

} // namespace engine
