/*
 * Turns a brush mask into plain bytes and works out where it goes on a picture. Origin's result
 * feeds Visible, whose span keeps a mask larger than the picture inside it.
 */
#include "paint/HyperOekakiStamp.h"

#include "engine/assets/Texture.h"

#include <algorithm>

void HyperOekakiStamp::ReadMask(const engine::Texture* texture, std::vector<std::uint8_t>& pixels, int& width,
                                int& height)
{
    if (!texture)
    {
        pixels.clear();
        width = height = 0;
        return;
    }
    const auto bytes = texture->Pixels();
    pixels.assign(bytes.begin(), bytes.end());
    width = texture->Width();
    height = texture->Height();
}

glm::ivec2 HyperOekakiStamp::Origin(glm::vec2 point, int maskWidth, int maskHeight, int texWidth, int texHeight)
{
    int startX = static_cast<int>(point.x) - maskWidth / 2;
    int startY = static_cast<int>(point.y) - maskHeight / 2;
    // With an 8-wide mask on a 100-wide picture, point.x 98.7 gives 94, and 94 + 8 passes the
    // edge, so startX becomes 92. A mask wider than the picture can end up with a negative startX.
    if (startX < 0)
        startX = 0;
    else if (startX + maskWidth >= texWidth)
        startX = texWidth - maskWidth;
    if (startY < 1)
        startY = 1;
    else if (startY + maskHeight >= texHeight)
        startY = texHeight - maskHeight;
    return {startX, startY};
}

HyperOekakiStamp::Span HyperOekakiStamp::Visible(glm::ivec2 origin, int maskWidth, int maskHeight, int texWidth,
                                                 int texHeight)
{
    Span span;
    span.firstX = std::max(0, -origin.x);
    span.endX = std::min(maskWidth, texWidth - origin.x);
    span.firstY = std::max(0, -origin.y);
    span.endY = std::min(maskHeight, texHeight - origin.y);
    return span;
}
