/*
 * Registers the ignore flag and both preferred sizes under their field names for the type
 * description; no layout is worked out here.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(LayoutElement)

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type)
{
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

} // namespace engine
