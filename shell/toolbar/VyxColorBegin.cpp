/*
 * Tints a list of sprite renderers on a press and fades them back to a resting tint. Awake gathers
 * the renderers and records the resting tint; Start hooks silhouette followers to the tool bar,
 * and OnDestroy unhooks them. A press only applies the pressed tint and rewinds tiltProgress,
 * leaving Update to carry the fade. Both silhouette changes and SetColor work by replacing
 * defColor, the end point of that fade.
 */
#include "shell/toolbar/VyxColorBegin.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "shell/toolbar/ToolMenu.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(VyxColorBegin)

void VyxColorBegin::Describe(engine::TypeBuilder<VyxColorBegin>& type)
{
    type.Field("defColor", &VyxColorBegin::defColor)
        .Field("returnDuration", &VyxColorBegin::returnDuration)
        .Field("tgtSRList", &VyxColorBegin::tgtSRList)
        .Field("autoAddChildSR", &VyxColorBegin::autoAddChildSR)
        .Field("enableSilhouette", &VyxColorBegin::enableSilhouette)
        .Operation("ResetAddChild", &VyxColorBegin::ResetAddChild)
        .Operation("OnColorButtonClick", &VyxColorBegin::OnColorButtonClick);
}

void VyxColorBegin::Awake()
{
    if (tgtSRList.empty())
        if (engine::SpriteRenderer* own = GetSpriteRenderer())
            tgtSRList.emplace_back(own);
    if (autoAddChildSR)
        AddChildRenderers();
    // Saved before Start, where OnColorButtonClick may overwrite defColor with black.
    defColorSaved = defColor;
}

void VyxColorBegin::Start()
{
    if (!enableSilhouette)
        return;
    toolMenu.Reset(engine::FindObjectOfType<ToolMenu>());
    if (ToolMenu* menu = toolMenu.Get())
        menu->RegisterPostMenuHandler(ToolMenu::ToolTypeFlag::Color,
                                      ToolMenu::ToolMenuButtonPostHandler(*this, &VyxColorBegin::OnColorButtonClick));
    // ColorSilhouette is static and shared by every tool bar, so it may already be on when this
    // object starts.
    OnColorButtonClick();
}

void VyxColorBegin::OnDestroy()
{
    if (ToolMenu* menu = toolMenu.Get())
        menu->UnregisterPostMenuHandler(ToolMenu::ToolTypeFlag::Color,
                                        ToolMenu::ToolMenuButtonPostHandler(*this, &VyxColorBegin::OnColorButtonClick));
}

void VyxColorBegin::SetColor(engine::Color def, engine::Color tgt)
{
    tgtColor = tgt;
    defColorSaved = def;
    // A card's own tint must not undo the silhouette the tool bar asked for.
    defColor = enableSilhouette && ToolMenu::ColorSilhouette ? engine::Color::Black() : def;
    Apply(defColor);
}

void VyxColorBegin::ResetAddChild()
{
    // The fallback to the object's own renderer in Awake is not repeated here, and new targets
    // keep their colour until the next Apply.
    tgtSRList.clear();
    if (autoAddChildSR)
        AddChildRenderers();
}

void VyxColorBegin::AddChildRenderers()
{
    for (engine::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        tgtSRList.emplace_back(renderer);
}

void VyxColorBegin::OnColorButtonClick()
{
    // tiltProgress is left alone, so a fade under way heads for the new resting tint.
    defColor = ToolMenu::ColorSilhouette ? engine::Color::Black() : defColorSaved;
    Apply(defColor);
}

void VyxColorBegin::OnTouchBegan(engine::PointerEventData&)
{
    Apply(tgtColor);
    tiltProgress = 0.0f;
}

void VyxColorBegin::Update()
{
    if (tiltProgress == 1.0f)
        return;
    // With returnDuration 0.2, a 0.05 s frame adds 0.25, so four frames finish the fade. The clamp
    // lands on exactly 1, which the equality test above relies on to stop.
    tiltProgress = std::min(1.0f, tiltProgress + engine::Time::deltaTime() / returnDuration);
    Apply(engine::Lerp(tgtColor, defColor, tiltProgress));
}

void VyxColorBegin::Apply(engine::Color color)
{
    for (const auto& target : tgtSRList)
        if (engine::SpriteRenderer* renderer = target.Get())
            renderer->color = color;
}
