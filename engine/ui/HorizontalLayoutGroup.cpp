#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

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
        items.push_back({rect, element && element->Enabled() ? element : nullptr});
    }
    return items;
}

float Width(const Item& item, bool controlled)
{
    if (controlled && item.element && item.element->PreferredWidth() >= 0.0f)
        return item.element->PreferredWidth();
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
        .Field("fitContentWidth", &HorizontalLayoutGroup::fitContentWidth)
        .Operation("SetLayoutHorizontal", &HorizontalLayoutGroup::SetLayoutHorizontal);
}

float HorizontalLayoutGroup::PreferredWidth() const
{
    float width = padding.x + padding.y;
    const std::vector<Item> items = Items(GetGameObject());
    for (std::size_t i = 0; i < items.size(); ++i)
        width += Width(items[i], childControlWidth) + (i > 0 ? spacing : 0.0f);
    return width;
}

void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (!own)
        return;
    if (fitContentWidth)
        own->SetWidth(PreferredWidth());
    const float innerHeight = own->GetRect().height - padding.z - padding.w;
    float x = padding.x;
    for (const Item& item : Items(GetGameObject()))
    {
        RectTransform& r = *item.rect;
        const float width = Width(item, childControlWidth);
        float height = r.GetRect().height;
        if (childControlHeight)
            height =
                item.element && item.element->PreferredHeight() >= 0.0f ? item.element->PreferredHeight() : innerHeight;
        r.anchorMin = r.anchorMax = glm::vec2(0.0f, 1.0f);
        r.sizeDelta = {width, height};
        r.anchoredPosition = {x + width * r.pivot.x, -padding.z - height * (1.0f - r.pivot.y)};
        r.Apply();
        x += width + spacing;
    }
}

} // namespace engine
