/*
 * Turns the screen's safe area into anchors, as fractions of the screen size, with no offset or
 * size delta: an area from 50 to 950 on a screen 1000 wide gives 0.05 and 0.95. Update polls and
 * refreshes only when the area differs from the one last applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

namespace engine
{

ENGINE_DEFINE_TYPE(SafeArea)

void SafeArea::Describe(TypeBuilder<SafeArea>& type)
{
    type.Operation("Refresh", &SafeArea::Refresh);
}

void SafeArea::Update()
{
    if (!(Screen::SafeArea() == _applied))
        Refresh();
}

void SafeArea::Refresh()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    const Rect area = Screen::SafeArea();
    const glm::vec2 screen(Screen::Size());
    rect->anchorMin = area.Min() / screen;
    rect->anchorMax = area.Max() / screen;
    rect->sizeDelta = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(0.0f);
    rect->Apply();
    // Stored only after a placement, so Update keeps trying while there is no RectTransform.
    _applied = area;
}

} // namespace engine
