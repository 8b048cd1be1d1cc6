#include "engine/ui/Text.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Text)

void Text::Describe(TypeBuilder<Text>& type)
{
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Operation("SetText", &Text::SetText);
}

} // namespace engine
