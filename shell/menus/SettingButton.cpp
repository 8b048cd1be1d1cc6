/*
 * Switches one settings button between its chosen and unchosen look. The caller decides which
 * button is chosen: Activate changes only this button, so a group needs a call on each of its
 * members to stay consistent.
 */
#include "shell/menus/SettingButton.h"

#include "engine/object/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_DEFINE_TYPE(SettingButton)

void SettingButton::Describe(engine::TypeBuilder<SettingButton>& type)
{
    type.Field("ActiveBaseColor", &SettingButton::ActiveBaseColor)
        .Field("NegativeLabelColor", &SettingButton::NegativeLabelColor)
        .Field("curBtn", &SettingButton::curBtn)
        .Field("btnBase", &SettingButton::btnBase)
        .Field("btnLabel", &SettingButton::btnLabel)
        .Field("btnPict", &SettingButton::btnPict)
        .Field("isActive", &SettingButton::isActive)
        .Operation("Activate", &SettingButton::Activate);
}

void SettingButton::Activate(bool active)
{
    isActive = active;
    // The chosen button stops taking presses, so the current choice cannot be picked again.
    if (engine::Button* button = curBtn.Get())
        button->interactable = !active;
    if (engine::Image* base = btnBase.Get())
        base->color = active ? ActiveBaseColor : NegativeLabelColor;
    for (const engine::Ref<engine::Image>& label : btnLabel)
        if (engine::Image* image = label.Get())
            image->color = active ? engine::Color::White() : NegativeLabelColor;
    // Pictures fade to a quarter of their opacity and stay white, while labels and the base turn
    // to the grey of NegativeLabelColor.
    for (const engine::Ref<engine::Image>& pict : btnPict)
        if (engine::Image* image = pict.Get())
            image->color = active ? engine::Color::White() : PICT_INACTIVE_COLOR;
}
