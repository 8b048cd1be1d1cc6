/*
 * Passes touch events on to the bound handlers and times the long press: a press starts a
 * countdown that the frame step runs down, and a release, disabling or its end stops it.
 */
#include "shell/ToolMenuButton.h"

#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ToolMenuButton)

void ToolMenuButton::Describe(engine::TypeBuilder<ToolMenuButton>& type)
{
    type.Field("onClick", &ToolMenuButton::onClick)
        .Field("onPress", &ToolMenuButton::onPress)
        .Field("onRelease", &ToolMenuButton::onRelease)
        .Field("onLongTap", &ToolMenuButton::onLongTap)
        .Field("longTapTime", &ToolMenuButton::longTapTime);
}

void ToolMenuButton::OnTouchBegan(engine::PointerEventData&)
{
    _pressing = true;
    _timer = longTapTime;
    onPress.Invoke();
}

void ToolMenuButton::OnTouchEnd(engine::PointerEventData&)
{
    _pressing = false;
    onRelease.Invoke();
}

void ToolMenuButton::OnClick(engine::PointerEventData&)
{
    onClick.Invoke();
}

void ToolMenuButton::Update()
{
    if (!_pressing)
        return;
    _timer -= engine::Time::deltaTime();
    if (_timer < 0.0f)
    {
        _pressing = false;
        onLongTap.Invoke();
    }
}

void ToolMenuButton::OnDisable()
{
    // Ends a press cut off by disabling, so its countdown does not carry on once the button is
    // enabled again.
    _pressing = false;
}
