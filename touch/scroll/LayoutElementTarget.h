#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

// A layout element that asks for the size of another rectangle, so that a layout slot follows an object
// outside the layout.
class LayoutElementTarget : public engine::LayoutElement
{
    ENGINE_TYPE(LayoutElementTarget, engine::LayoutElement)
public:
    engine::Ref<engine::RectTransform> target; // none: the element's own preferred sizes

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // Always the element's own values; they count again once there is no target.
    void SetPreferredWidth(float width) { preferredWidth = width; }
    void SetPreferredHeight(float height) { preferredHeight = height; }
};
