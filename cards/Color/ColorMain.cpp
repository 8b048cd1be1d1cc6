/*
 * Prepares the panel, then sends a ripple from its position at once and again after each interval,
 * until the panel reports a first touch. The timer stands still from then on.
 */
#include "cards/Color/ColorMain.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ColorMain)

void ColorMain::Describe(engine::TypeBuilder<ColorMain>& type)
{
    type.Field("_colorPanel", &ColorMain::_colorPanel)
        .Field("_effectController", &ColorMain::_effectController)
        .Field("_elapsedTime", &ColorMain::_elapsedTime)
        .Field("_autoChangeColorInterval", &ColorMain::_autoChangeColorInterval);
}

void ColorMain::Start()
{
    if (ColorPanel* panel = _colorPanel.Get())
        panel->Setup();
    Invite();
}

void ColorMain::Update()
{
    const ColorPanel* panel = _colorPanel.Get();
    if (!panel || panel->IsFirstTouched())
        return;
    _elapsedTime += engine::Time::deltaTime();
    if (_elapsedTime > _autoChangeColorInterval)
    {
        // Zeroed, not reduced by the interval, so a long frame leads to one ripple and not a
        // burst.
        _elapsedTime = 0.0f;
        Invite();
    }
}

void ColorMain::Invite()
{
    ColorPanel* panel = _colorPanel.Get();
    ColorEffectController* effects = _effectController.Get();
    if (panel && effects)
        effects->PlayRipple(panel->GetTransform().Position());
}
