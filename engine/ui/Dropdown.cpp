/*
 * Keeps a chosen index into a list of strings and builds its popup from ordinary UI objects each
 * time it opens. Show puts a blocker sheet and then the list under the root canvas, with one
 * button an option; a tap on a button goes through Choose, which closes the popup and then sets
 * the value. The references to the blocker, list and content are the whole open state: a living
 * list means shown, and Hide clears them. While the list is open, LateUpdate switches its rows on
 * and off as the content scrolls.
 */
#include "engine/ui/Dropdown.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(Dropdown)

void Dropdown::Describe(TypeBuilder<Dropdown>& type)
{
    type.Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("interactable", &Dropdown::interactable)
        .Field("value", &Dropdown::_value)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("maxListHeight", &Dropdown::maxListHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("chosenColor", &Dropdown::chosenColor)
        .Field("textColor", &Dropdown::textColor)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide)
        .Operation("SetValue", &Dropdown::SetValue)
        .Operation("RefreshShownValue", &Dropdown::RefreshShownValue);
}

// With three options an index of 7 becomes 2. Setting the current value again refreshes the
// caption without telling the listeners.
void Dropdown::SetValue(int index)
{
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == _value)
        return RefreshShownValue();
    // Stored before the listeners run, so one that reads Value() sees the new index.
    _value = clamped;
    RefreshShownValue();
    onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Puts the value back to 0 without calling the listeners, unlike SetValue.
void Dropdown::ClearOptions()
{
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // An index past the end, as with no options at all, shows an empty caption.
    if (Text* caption = captionText.Get())
        caption->text = _value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(_value)] : "";
}

// Whether the dropdown is interactable is tested in Show, so a click can still close an open list
// after it was switched off.
void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsShown())
        Hide();
    else
        Show();
}

namespace
{

// Adds a rectangle that covers exactly its anchor area, since its size delta is zero. Callers may
// change size and position afterwards and must then call Apply themselves.
RectTransform& Stretched(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot)
{
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = glm::vec2(0.0f);
    return rect;
}

} // namespace

void Dropdown::Show()
{
    Canvas* canvas = GetComponentInParent<Canvas>();
    const RectTransform* own = GetComponent<RectTransform>();
    // A second list would overwrite the references to the first, and Hide could no longer remove
    // it. The other tests make sure that there is something to show, a canvas to hold it and a
    // rectangle to place it by.
    if (IsShown() || !interactable || options.empty() || !canvas || !own ||
        !CanvasGroup::InteractableAt(GetGameObject()))
        return;
    Canvas* root = canvas->RootCanvas();
    Transform& top = root->GetTransform();
    // The listeners below hold this reference instead of a bare pointer, because they live on
    // objects outside the dropdown's own subtree.
    const Ref<Dropdown> self(this);

    // A clear sheet over the whole canvas: a tap beside the list closes it.
    GameObject& blocker = GameObject::Create("Dropdown Blocker", &top);
    // Made before the list, so the list lies in front of it and gets its own taps. The ray cast
    // does not look at colour, so the transparent image still takes the pointer.
    Stretched(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}).Apply();
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<EventTrigger>()
        .Entry(PointerEventKind::Click)
        .listeners.AddListener(
            [self](PointerEventData*)
            {
                if (Dropdown* d = self.Get())
                    d->Hide();
            });
    _blocker.Reset(&blocker);

    const float width = own->GetRect().width;
    // Ten rows of 40 with a limit of 200 give 200, three rows give 120. The limit is raised to at
    // least one row, since an option taller than the list would never lie wholly inside it.
    const float height = std::min(itemHeight * static_cast<float>(options.size()), std::max(itemHeight, maxListHeight));
    // The dropdown's bottom-left corner in the root's local space. It becomes the position of the
    // list's top-left pivot, measured from the root's centre, so the two agree when the root's own
    // pivot is its centre.
    const glm::vec3 corner = top.InverseTransformPoint(own->GetWorldCorners()[0]);
    GameObject& list = GameObject::Create("Dropdown List", &top);
    RectTransform& listRect = Stretched(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f});
    listRect.sizeDelta = {width, height};
    listRect.anchoredPosition = {corner.x, corner.y};
    listRect.Apply();
    list.AddComponent<Image>().color = listColor;
    _list.Reset(&listRect);

    GameObject& content = GameObject::Create("Content", &list.GetTransform());
    // Hangs from the list's top edge at full width and is as tall as all rows together, so it can
    // be longer than the list and scroll.
    RectTransform& contentRect = Stretched(content, {0, 1}, {1, 1}, {0.5f, 1.0f});
    contentRect.sizeDelta = {0.0f, itemHeight * static_cast<float>(options.size())};
    contentRect.Apply();
    _content.Reset(&contentRect);
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.horizontal = false;
    scroll.movementType = MovementType::Clamped;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        AddItem(contentRect, i);
    // Hides the rows beyond the list's end now instead of leaving them visible until the next
    // update.
    LateUpdate();
}

void Dropdown::AddItem(RectTransform& content, int index)
{
    GameObject& item = GameObject::Create(
        "Item " + std::to_string(index) + ": " + options[static_cast<std::size_t>(index)], &content.GetTransform());
    RectTransform& rect = Stretched(item, {0, 1}, {1, 1}, {0.5f, 1.0f});
    rect.sizeDelta = {0.0f, itemHeight};
    // Rows are stacked downwards from the content's top: with a height of 40, row 2 starts at -80.
    rect.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(index)};
    rect.Apply();
    // The highlight is set once here; a value changed while the list is open shows in the caption
    // but not in the rows.
    item.AddComponent<Image>().color = index == _value ? chosenColor : listColor;
    const Ref<Dropdown> self(this);
    item.AddComponent<Button>().onClick.listeners.AddListener(
        [self, index]
        {
            if (Dropdown* d = self.Get())
                d->Choose(index);
        });
    GameObject& label = GameObject::Create("Label", &item.GetTransform());
    Stretched(label, {0, 0}, {1, 1}, {0.5f, 0.5f}).Apply();
    Text& text = label.AddComponent<Text>();
    text.text = options[static_cast<std::size_t>(index)];
    text.fontSize = itemFontSize;
    text.color = textColor;
    text.alignment = TextAnchor::MiddleCenter;
}

void Dropdown::Choose(int index)
{
    // Closing first lets a value listener find the list shut, so it may open it again without Hide
    // undoing that.
    Hide();
    SetValue(index);
}

// Does nothing harmful when no list is open, which lets OnDisable and Choose call it without a
// test.
void Dropdown::Hide()
{
    if (GameObject* blocker = _blocker.Get())
        Destroy(*blocker);
    if (RectTransform* list = _list.Get())
        Destroy(list->GetGameObject());
    // Clearing the references makes IsShown false at once, so Show can build a new list straight
    // away.
    _blocker.Reset();
    _list.Reset();
    _content.Reset();
}

void Dropdown::LateUpdate()
{
    // No clipping: an option shows only while it lies wholly inside the list.
    const RectTransform* list = _list.Get();
    const RectTransform* content = _content.Get();
    if (!list || !content)
        return;
    const Rect view = list->GetRect();
    // Inactive rows are visited too, so a hidden one returns when it scrolls back into view.
    for (std::size_t i = 0; i < content->GetGameObject().ChildCount(); ++i)
    {
        GameObject* item = content->GetGameObject().Child(i);
        const RectTransform* rect = item->GetComponent<RectTransform>();
        const auto corners = rect->GetWorldCorners();
        const float lo = list->GetTransform().InverseTransformPoint(corners[0]).y;
        const float hi = list->GetTransform().InverseTransformPoint(corners[1]).y;
        // The half unit absorbs rounding at the edges. In a list 200 high the view runs from -200
        // to 0: unscrolled, row 4 of height 40 ends at -200 and shows, row 5 ends at -240 and is
        // hidden.
        item->SetActive(lo >= view.y - 0.5f && hi <= view.y + view.height + 0.5f);
    }
}

} // namespace engine
