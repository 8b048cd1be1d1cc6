#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/HandlerList.h"

#include <string>
#include <vector>

namespace engine
{

class GameObject;
class RectTransform;
class Text;

// A choice among string options. Its caption shows the chosen one. A tap opens a list of the options below it,
// on top of its canvas, scrolling when it is longer than `maxListHeight`; a tap on an option chooses it, a tap
// anywhere else closes the list.
class Dropdown final : public Behaviour, public IPointerClickHandler
{
    ENGINE_TYPE(Dropdown, Behaviour)
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    bool interactable = true;
    HandlerList<int> onValueChanged;
    float itemHeight = 40.0f; // canvas units
    float maxListHeight = 200.0f;
    int itemFontSize = 24;
    Color listColor{0.97f, 0.97f, 0.97f, 1.0f};
    Color chosenColor{0.75f, 0.88f, 1.0f, 1.0f};
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};

    int Value() const { return _value; }
    // Clamped to the options; listeners get the index when it changed.
    void SetValue(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsShown() const { return _list.IsAlive(); }
    RectTransform* List() const { return _list.Get(); } // the open list, or none

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }
    void LateUpdate() override;

private:
    void AddItem(RectTransform& content, int index);
    void Choose(int index);

    int _value = 0;
    Ref<GameObject> _blocker;
    Ref<RectTransform> _list;
    Ref<RectTransform> _content;
};

} // namespace engine
