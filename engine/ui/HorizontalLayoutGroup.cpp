/*
 * Places the children of its object in a row from left to right, aligned to the top edge.
 * SetLayoutHorizontal first fits its own width if asked, then works out the share for children
 * without a preferred width, and last sizes and places each child. The measuring methods and the
 * placing share the same item filter and width rule, so their totals agree. Padding is read as
 * left, right, top, bottom.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{

struct Item
{
    RectTransform* rect;
    const LayoutElement* element;
};

// Children that are inactive, have no rectangle or ask to be ignored take no room and no spacing.
std::vector<Item> Items(const GameObject& group)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
    {
        GameObject* child = group.Child(i);
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || !rect)
            continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->ignoreLayout)
            continue;
        // A disabled layout element counts as none, so the child is still laid out but without
        // preferences.
        items.push_back({rect, element && element->Enabled() ? element : nullptr});
    }
    return items;
}

bool HasPreferredWidth(const Item& item)
{
    return item.element && item.element->PreferredWidth() >= 0.0f;
}

// A controlled child takes its preferred width, else the expanded share; a negative share means
// there is none. Otherwise the child keeps its present width.
float Width(const Item& item, bool controlled, float expanded)
{
    if (controlled && HasPreferredWidth(item))
        return item.element->PreferredWidth();
    if (controlled && expanded >= 0.0f)
        return expanded;
    return item.rect->GetRect().width;
}

} // namespace

ENGINE_DEFINE_TYPE(HorizontalLayoutGroup)

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type)
{
    type.Field("padding", &HorizontalLayoutGroup::padding)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("fitContentWidth", &HorizontalLayoutGroup::fitContentWidth)
        .Operation("SetLayoutHorizontal", &HorizontalLayoutGroup::SetLayoutHorizontal);
}

float HorizontalLayoutGroup::PreferredWidth() const
{
    float width = padding.x + padding.y;
    const std::vector<Item> items = Items(GetGameObject());
    // The negative share makes children without a preference count with their present width.
    // Spacing goes between items, so the first adds none.
    for (std::size_t i = 0; i < items.size(); ++i)
        width += Width(items[i], childControlWidth, -1.0f) + (i > 0 ? spacing : 0.0f);
    return width;
}

float HorizontalLayoutGroup::ExpandedWidth(float ownWidth) const
{
    if (!childForceExpandWidth || !childControlWidth)
        return -1.0f;
    const std::vector<Item> items = Items(GetGameObject());
    // For a width of 400, padding 10 and 10, spacing 10 and three items of which one prefers 100,
    // the room is 400 - 20 - 20 - 100 = 260, so the other two get 130 each.
    float room = ownWidth - padding.x - padding.y;
    int sharing = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        room -= i > 0 ? spacing : 0.0f;
        if (HasPreferredWidth(items[i]))
            room -= items[i].element->PreferredWidth();
        else
            ++sharing;
    }
    // Too little room gives a share of zero, not a negative one, which would read as no share.
    return sharing > 0 ? std::max(0.0f, room / static_cast<float>(sharing)) : -1.0f;
}

void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (!own)
        return;
    // Must come before the share is worked out, which reads the group's resulting width.
    if (fitContentWidth)
        own->SetWidth(PreferredWidth());
    const float innerHeight = own->GetRect().height - padding.z - padding.w;
    const float expanded = ExpandedWidth(own->GetRect().width);
    float x = padding.x;
    for (const Item& item : Items(GetGameObject()))
    {
        RectTransform& r = *item.rect;
        const float width = Width(item, childControlWidth, expanded);
        float height = r.GetRect().height;
        if (childControlHeight)
            height =
                item.element && item.element->PreferredHeight() >= 0.0f ? item.element->PreferredHeight() : innerHeight;
        // With both anchors on the parent's top-left corner, the size delta is the child's whole
        // size.
        r.anchorMin = r.anchorMax = glm::vec2(0.0f, 1.0f);
        r.sizeDelta = {width, height};
        // The position is that of the pivot: at x = 10 a child 100 wide with its pivot at 0.5 goes
        // to 60. Downwards is negative, so top padding 5 and height 40 give -25.
        r.anchoredPosition = {x + width * r.pivot.x, -padding.z - height * (1.0f - r.pivot.y)};
        r.Apply();
        x += width + spacing;
    }
}

} // namespace engine
