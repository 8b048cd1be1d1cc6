/*
 * Looks the name up by a linear walk over the ENGINE_ENUM_NAMES table.
 */
#include "shell/stickers/StickerType.h"

std::string StickerTypeName(StickerType type)
{
    for (const engine::EnumName<StickerType>& entry : EnumNames(type))
        if (entry.value == type)
            return entry.name;
    return std::to_string(static_cast<std::int32_t>(type));
}
