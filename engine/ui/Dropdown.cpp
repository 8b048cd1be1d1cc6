#include "engine/ui/Dropdown.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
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
        .Operation("SetValue", &Dropdown::SetValue)
        .Operation("RefreshShownValue", &Dropdown::RefreshShownValue);
}

void Dropdown::SetValue(int index)
{
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == _value)
        return RefreshShownValue();
    _value = clamped;
    RefreshShownValue();
    onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    if (Text* caption = captionText.Get())
        caption->text = _value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(_value)] : "";
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (!interactable || options.empty() || !CanvasGroup::InteractableAt(GetGameObject()))
        return;
    SetValue((_value + 1) % static_cast<int>(options.size()));
}

} // namespace engine
