/*
 * Runs the drawing card from waking to teardown. Awake picks a page, builds the canvas and the
 * render camera and selects the first colour; Start then hooks the tool bar and the painter and
 * lets strokes through once the card has flown in. Painter updates mark the canvas dirty, and that
 * flag decides whether a tool-bar click leaves at once or asks first. OnDestroy undoes the hooks
 * and releases the textures used for saving.
 */
#include "cards/Oekaki/OekakiMain.h"

#include "cards/Oekaki/OekakiCommon.h"
#include "engine/assets/Texture.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Log.h"
#include "paint/SmudgelCustom.h"
#include "shell/toolbar/ToolMenu.h"
#include "touch/content/ContentManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

ENGINE_DEFINE_TYPE(OekakiMain)

void OekakiMain::Describe(engine::TypeBuilder<OekakiMain>& type)
{
    // The operation table holds one entry a name: the pens bind the index form of SetColor.
    type.Field("smudgel", &OekakiMain::smudgel)
        .Field("paintColors", &OekakiMain::paintColors)
        .Field("pens", &OekakiMain::pens)
        .Field("illusts", &OekakiMain::illusts)
        .Field("renderCamera", &OekakiMain::renderCamera)
        .Operation("SetColor", static_cast<void (OekakiMain::*)(int)>(&OekakiMain::SetColor))
        .Operation("SaveImage", &OekakiMain::SaveImage)
        .Operation("SaveImageRoutine", &OekakiMain::SaveImageRoutine);
}

namespace
{
std::uint8_t ToByte(float channel)
{
    // Halves go to the even byte, as the default rounding mode does.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(const engine::Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}
} // namespace

void OekakiMain::Awake()
{
    OekakiCommon::ChooseIllust(illusts);
    // The canvas comes before SetColor, so the painter's object is already awake when it receives
    // its first colour.
    PrepareCanvas();
    OekakiCommon::PrepareRenderCamera(renderCamera.Get(), renderTexture, saveTexture, GetGameObject().Path());
    SetColor(0);
}

void OekakiMain::PrepareCanvas()
{
    SmudgelCustom* painter = smudgel.Get();
    if (!painter)
    {
        engine::Log::Error(GetGameObject().Path() + ": OekakiMain has no smudgel, nothing can be painted");
        return;
    }
    paintTex = std::make_shared<engine::Texture>(OekakiCommon::PICTURE_WIDTH, OekakiCommon::PICTURE_HEIGHT,
                                                 engine::Color::White());
    paintTex->filterMode = engine::FilterMode::Trilinear;
    paintTex->Apply();
    // A renderer without a material gets a new one, since the paint texture needs a material to be
    // shown on. Without a renderer the error is logged and the painter is still woken.
    if (auto* renderer = painter->GetComponent<engine::MeshRenderer>())
    {
        if (!renderer->sharedMaterial)
            renderer->sharedMaterial = std::make_shared<engine::Material>("Canvas");
        renderer->sharedMaterial->SetMainTexture(paintTex);
    }
    else
        engine::Log::Error(painter->GetGameObject().Path() + ": the canvas has no MeshRenderer");
    // The painter sets itself up when its object wakes, taking paintTex as its clearing image; until the card
    // has flown in no stroke may reach it.
    SetPainterCollider(false);
    painter->GetGameObject().SetActive(true);
}

// This switch is separate from EnablePaint and DisablePaint, which act on the painter itself. A
// dialog closing during the fly-in therefore cannot let strokes through early.
void OekakiMain::SetPainterCollider(bool enabled)
{
    if (SmudgelCustom* painter = smudgel.Get())
        if (auto* collider = painter->GetComponent<engine::Collider3D>())
            collider->SetEnabled(enabled);
}

void OekakiMain::Start()
{
    StartRoutine("Start", Starting());
}

engine::Routine OekakiMain::Starting()
{
    // The tool bar found here is kept, so OnDestroy unhooks from the same one.
    toolMenu.Reset(engine::FindObjectOfType<ToolMenu>());
    if (ToolMenu* menu = toolMenu.Get())
        OekakiCommon::Hook(*menu, *this);
    if (SmudgelCustom* painter = smudgel.Get())
        painter->onTextureUpdate.listeners.AddListener(*this, &OekakiMain::OnPaintTextureUpdate);
    if (ContentManager* manager = ContentManager::Instance())
    {
        manager->PlayIn();
        // The instance is fetched anew at each check, so the wait also ends if the content manager
        // disappears during the movement. With no manager at all, the collider is switched on
        // without waiting.
        const auto moving = [] { return ContentManager::Instance() && ContentManager::Instance()->IsMoving(); };
        co_await engine::WaitWhile{moving};
    }
    SetPainterCollider(true);
}

void OekakiMain::OnDestroy()
{
    if (ToolMenu* menu = toolMenu.Get())
        OekakiCommon::Unhook(*menu, *this);
    if (SmudgelCustom* painter = smudgel.Get())
        painter->onTextureUpdate.listeners.RemoveListener(*this, &OekakiMain::OnPaintTextureUpdate);
    // The camera is cleared only if it still draws into this card's texture; a target set by
    // someone else stays.
    if (engine::Camera* camera = renderCamera.Get(); camera && camera->targetTexture == renderTexture)
        camera->targetTexture.reset();
    renderTexture.reset();
    saveTexture.reset();
}

// An index outside paintColors changes neither the colour, the pens nor currentColorIndex. The pen
// list may be shorter than the colour list, because RaisePen checks its own range.
void OekakiMain::SetColor(int index)
{
    if (index < 0 || index >= static_cast<int>(paintColors.size()))
        return;
    if (SmudgelCustom* painter = smudgel.Get())
        painter->paintColor = ToColor32(paintColors[static_cast<std::size_t>(index)]);
    OekakiCommon::RaisePen(pens, currentColorIndex, index);
    currentColorIndex = index;
}

void OekakiMain::SetColor(const engine::Color& color)
{
    if (SmudgelCustom* painter = smudgel.Get())
        painter->paintColor = ToColor32(color);
}

// The pause is a plain switch and not a counter: one call turns painting back on however many
// times DisablePaint ran before.
void OekakiMain::EnablePaint()
{
    OekakiCommon::SetPainting(smudgel, true);
}

void OekakiMain::DisablePaint()
{
    OekakiCommon::SetPainting(smudgel, false);
}

// The click goes through LeaveByToolMenu to OnToolMenuClick and on to LeaveCard, so
// FoodButtonProcess runs at once on an untouched canvas and only after a yes on a painted one. The
// result is true in either case, even before the question is answered.
bool OekakiMain::OnFoodButtonClick()
{
    return OekakiCommon::LeaveByToolMenu(*this, toolMenu, &ToolMenu::FoodButtonProcess);
}

bool OekakiMain::OnChangeButtonClick()
{
    return OekakiCommon::LeaveByToolMenu(*this, toolMenu, &ToolMenu::ChangeButtonProcess);
}

// isCanvasDirty is read at the time of the click; a stroke made later does not change the path
// already taken.
void OekakiMain::OnToolMenuClick(std::function<void()> callback)
{
    OekakiCommon::LeaveCard(*this, isCanvasDirty, std::move(callback));
}

// A yes starts SaveImageRoutine on this card through StartRoutine; a no only resumes painting.
void OekakiMain::SaveImage()
{
    OekakiCommon::AskToSave(*this);
}

engine::Routine OekakiMain::SaveImageRoutine()
{
    co_await OekakiCommon::SavePicture(renderTexture, saveTexture);
}
