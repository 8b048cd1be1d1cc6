#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"
#include "shell/toolbar/ToolMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class RenderTexture;
class Texture;
} // namespace engine

// What both editions of the drawing card share: the picture's size, the questions, the tool-bar hooks, the pen
// that stands up and the save to the gallery.
class OekakiCommon
{
public:
    static constexpr int PICTURE_WIDTH = 584;
    static constexpr int PICTURE_HEIGHT = 448;
    static constexpr int PICTURE_DEPTH = 24;
    static constexpr float RAISED_PEN_HEIGHT = 0.5f; // local units of the selected pen
    static constexpr const char* FILE_NAME_PATTERN = "yyyyMMddHHmmss";

    static std::string DialogTitle();
    static std::string SaveQuestion();
    static std::string DiscardQuestion();
    static std::string SaveFailedMessage();
    // An OK message that the gallery refused the picture.
    static void TellSaveFailed();

    // Shows exactly one of the illustrations, drawn at random; false when there is none.
    static bool ChooseIllust(const std::vector<engine::Ref<engine::GameObject>>& illusts);

    // The old pen sits down and the new one stands up; pens that do not exist are left out.
    static void RaisePen(const std::vector<engine::Ref<engine::Transform>>& pens, int oldIndex, int newIndex);

    // Makes the picture's render target, points the camera at it and wakes the camera; the save texture has its
    // size. Logs and leaves both empty without a camera.
    static void PrepareRenderCamera(engine::Camera* camera, std::shared_ptr<engine::RenderTexture>& renderTexture,
                                    std::shared_ptr<engine::Texture>& saveTexture, const std::string& owner);

    // The Yes/No question with the card's title. `resume` runs when it closes, before `onYes`; neither runs when
    // `owner` is gone by then.
    static void Ask(const engine::Object& owner, const std::string& question, std::function<void()> resume,
                    std::function<void()> onYes);

    // Reads the rendered picture, encodes it and hands it to the gallery under the local date and time.
    static engine::Routine SavePicture(std::shared_ptr<engine::RenderTexture> renderTexture,
                                       std::shared_ptr<engine::Texture> saveTexture);

    // The Card and Change pre-handlers and the Home question's pause, on and off.
    template <typename Card>
    static void Hook(ToolMenu& menu, Card& card)
    {
        menu.RegisterPreMenuHandler(ToolMenu::ToolTypeFlag::Card, {card, &Card::OnFoodButtonClick});
        menu.RegisterPreMenuHandler(ToolMenu::ToolTypeFlag::Change, {card, &Card::OnChangeButtonClick});
        menu.HomeDialogOpen.AddListener(card, &Card::DisablePaint);
        menu.HomeDialogClose.AddListener(card, &Card::EnablePaint);
    }
    template <typename Card>
    static void Unhook(ToolMenu& menu, Card& card)
    {
        menu.UnregisterPreMenuHandler(ToolMenu::ToolTypeFlag::Card, {card, &Card::OnFoodButtonClick});
        menu.UnregisterPreMenuHandler(ToolMenu::ToolTypeFlag::Change, {card, &Card::OnChangeButtonClick});
        menu.HomeDialogOpen.RemoveListener(card, &Card::DisablePaint);
        menu.HomeDialogClose.RemoveListener(card, &Card::EnablePaint);
    }

    // A tool-bar click that would leave the card: at once when nothing was painted, else after the discard
    // question, with painting paused while it is open.
    template <typename Card>
    static void LeaveCard(Card& card, bool dirty, std::function<void()> callback)
    {
        if (!dirty)
        {
            if (callback)
                callback();
            return;
        }
        card.DisablePaint();
        const engine::Ref<Card> self(&card);
        Ask(
            card, DiscardQuestion(), [self] { self->EnablePaint(); }, std::move(callback));
    }

    // Painting on or off, where there is a painter.
    template <typename Painter>
    static void SetPainting(const engine::Ref<Painter>& painter, bool enabled)
    {
        if (Painter* p = painter.Get())
            p->SetEnabled(enabled);
    }

    // A tool-bar button that leaves the card (see LeaveCard), then runs `process` on the tool bar if it is still
    // there. The tool bar goes on with its own handling either way.
    template <typename Card>
    static bool LeaveByToolMenu(Card& card, const engine::Ref<ToolMenu>& toolMenu, void (ToolMenu::*process)())
    {
        const engine::Ref<ToolMenu> menu = toolMenu;
        if (menu)
            card.OnToolMenuClick(
                [menu, process]
                {
                    if (menu)
                        (menu.Get()->*process)();
                });
        return true;
    }

    // The save question, with painting paused while it is open; a yes saves the picture.
    template <typename Card>
    static void AskToSave(Card& card)
    {
        card.DisablePaint();
        const engine::Ref<Card> self(&card);
        Ask(
            card, SaveQuestion(), [self] { self->EnablePaint(); },
            [self] { self->StartRoutine("SaveImageRoutine", self->SaveImageRoutine()); });
    }
};
