#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/HandlerList.h"

#include <string>
#include <vector>

namespace engine
{

class Text;

// A choice among string options. Its caption shows the chosen one; a tap steps to the next option.
class Dropdown final : public Behaviour, public IPointerClickHandler
{
    ENGINE_TYPE(Dropdown, Behaviour)
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    bool interactable = true;
    HandlerList<int> onValueChanged;

    int Value() const { return _value; }
    // Clamped to the options; listeners get the index when it changed.
    void SetValue(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override { RefreshShownValue(); }

private:
    int _value = 0;
};

} // namespace engine
