/*
 * Adds a single quad for the sprite, or for the plain colour when there is no sprite with a usable
 * texture. The quad's right edge and its texture range are cut by the same fill, so a partly
 * filled image is cropped, not squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/object/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type)
{
    type.Field("sprite", &Image::sprite).Field("fillAmount", &Image::fillAmount);
}

} // namespace engine

namespace engine
{

void Image::AddQuads(std::vector<UiQuad>& out) const
{
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f)
        return;
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(1.0f);
    std::shared_ptr<Texture> texture;
    if (sprite && sprite->texture && sprite->texture->Width() > 0 && sprite->texture->Height() > 0)
    {
        texture = sprite->texture;
        const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        uvMin = sprite->rect.Min() / size;
        uvMax = sprite->rect.Max() / size;
    }
    // With u from 0.5 to 1 and a fill of 0.25 the right edge becomes 0.625.
    uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
    AddRectQuad(out, texture, {0.0f, 0.0f}, {fill, 1.0f}, uvMin, uvMax, DrawnColor());
}

} // namespace engine
