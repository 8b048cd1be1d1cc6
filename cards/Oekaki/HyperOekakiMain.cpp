/*
 * Runs the drawing card from waking to leaving, with much of the work handed to OekakiCommon.
 * Awake prepares the illustration, camera and first pen; Start launches a routine that hooks the
 * tool menu, listens to the painter and plays the content in. Painter uploads mark the canvas
 * dirty, and that flag goes along when the tool menu leaves the card. OnDestroy takes the hooks
 * and listener off again and releases the textures.
 */
#include "cards/Oekaki/HyperOekakiMain.h"

#include "cards/Oekaki/OekakiCommon.h"
#include "engine/assets/Texture.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "paint/HyperOekakiPaintManager.h"
#include "shell/toolbar/ToolMenu.h"
#include "touch/content/ContentManager.h"

ENGINE_DEFINE_TYPE(HyperOekakiMain)

void HyperOekakiMain::Describe(engine::TypeBuilder<HyperOekakiMain>& type)
{
    type.Field("paint", &HyperOekakiMain::paint)
        .Field("pens", &HyperOekakiMain::pens)
        .Field("illusts", &HyperOekakiMain::illusts)
        .Field("renderCamera", &HyperOekakiMain::renderCamera)
        .Field("paintColors", &HyperOekakiMain::paintColors)
        .Operation("SetColor", &HyperOekakiMain::SetColor)
        .Operation("SaveImage", &HyperOekakiMain::SaveImage)
        .Operation("SaveImageRoutine", &HyperOekakiMain::SaveImageRoutine);
}

void HyperOekakiMain::Awake()
{
    OekakiCommon::ChooseIllust(illusts);
    OekakiCommon::PrepareRenderCamera(renderCamera.Get(), renderTexture, saveTexture, GetGameObject().Path());
    SetColor(RAINBOW_PEN);
}

void HyperOekakiMain::Start()
{
    StartRoutine("Start", Starting());
}

engine::Routine HyperOekakiMain::Starting()
{
    toolMenu.Reset(engine::FindObjectOfType<ToolMenu>());
    if (ToolMenu* menu = toolMenu.Get())
        OekakiCommon::Hook(*menu, *this);
    // The painter reports its uploads so that a painted picture is not left without the question.
    if (HyperOekakiPaintManager* painter = paint.Get())
        painter->onTextureUpdate.listeners.AddListener(*this, &HyperOekakiMain::OnPaintTextureUpdate);
    if (ContentManager* manager = ContentManager::Instance())
    {
        manager->PlayIn();
        // The manager is fetched anew at each check, so the wait also ends if it disappears while
        // moving.
        const auto moving = [] { return ContentManager::Instance() && ContentManager::Instance()->IsMoving(); };
        co_await engine::WaitWhile{moving};
    }
}

void HyperOekakiMain::OnDestroy()
{
    // The menu kept by Starting is the one unhooked; if none was found, there is nothing to undo.
    if (ToolMenu* menu = toolMenu.Get())
        OekakiCommon::Unhook(*menu, *this);
    if (HyperOekakiPaintManager* painter = paint.Get())
        painter->onTextureUpdate.listeners.RemoveListener(*this, &HyperOekakiMain::OnPaintTextureUpdate);
    // Only this card's own texture is taken off the camera; a target set by someone else stays.
    // The comparison needs renderTexture, so it comes before the reset.
    if (engine::Camera* camera = renderCamera.Get(); camera && camera->targetTexture == renderTexture)
        camera->targetTexture.reset();
    renderTexture.reset();
    saveTexture.reset();
}

void HyperOekakiMain::SetColor(int index)
{
    if (HyperOekakiPaintManager* painter = paint.Get())
    {
        // Pens 1 to 5 become custom brushes 0 to 4, so pen 3 selects brush 2. Pens 0, 6 and 7 have
        // their own switches and must not reach the subtraction.
        if (index == ERASER_PEN)
            painter->SwitchWhite();
        else if (index == STAMP_PEN)
            painter->SwitchStamp();
        else if (index != RAINBOW_PEN)
            painter->SwitchCustomBrush(index - 1);
        else
            painter->SwitchRainbow();
    }
    // Needs the old index as well as the new one, so currentColorIndex changes only afterwards. On
    // the call from Awake both are 0.
    OekakiCommon::RaisePen(pens, currentColorIndex, index);
    currentColorIndex = index;
}

void HyperOekakiMain::EnablePaint()
{
    OekakiCommon::SetPainting(paint, true);
}

void HyperOekakiMain::DisablePaint()
{
    OekakiCommon::SetPainting(paint, false);
}

bool HyperOekakiMain::OnFoodButtonClick()
{
    // The member pointer names the menu step to run, which is all that differs between the two
    // leave buttons.
    return OekakiCommon::LeaveByToolMenu(*this, toolMenu, &ToolMenu::FoodButtonProcess);
}

bool HyperOekakiMain::OnChangeButtonClick()
{
    return OekakiCommon::LeaveByToolMenu(*this, toolMenu, &ToolMenu::ChangeButtonProcess);
}

void HyperOekakiMain::OnToolMenuClick(std::function<void()> callback)
{
    // The dirty flag is passed as it stands at the click, and the callback is moved, so it is not
    // usable here afterwards.
    OekakiCommon::LeaveCard(*this, isCanvasDirty, std::move(callback));
}

void HyperOekakiMain::SaveImage()
{
    OekakiCommon::AskToSave(*this);
}

engine::Routine HyperOekakiMain::SaveImageRoutine()
{
    // Awaited, so this routine finishes only once the saving has finished.
    co_await OekakiCommon::SavePicture(renderTexture, saveTexture);
}
