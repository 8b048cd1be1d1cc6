/*
 * Shared steps of the drawing card: texts in the player's language, the questions before leaving
 * or saving, and the path of a picture from camera to gallery. PrepareRenderCamera must have made
 * the render target and the save texture before SavePicture can do anything, since it ends
 * silently when either is missing. Questions go through Ask, which hands control back to the card
 * only while the card still exists. Nothing is stored here; the card owns the textures and passes
 * them in.
 */
#include "cards/Oekaki/OekakiCommon.h"

#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "paint/ScreenshotManager.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace
{
using Texts = std::array<const char*, 3>; // Japanese, English, Chinese

constexpr Texts DIALOG_TITLE{"かくにん", "Attention!", "确认"};
constexpr Texts SAVE_QUESTION{"描いた絵を保存しますか？", "Do you save your drawing?", "要保存绘画吗?"};
constexpr Texts SAVE_FAILED{"絵を保存できなかったよ。\nもういちど ためしてね",
                            "Your drawing could not be saved.\nPlease try again.", "绘画没能保存。\n请再试一次。"};
constexpr Texts DISCARD_QUESTION{"カードをチェンジすると、\n絵が消えるよ", "Discard drawing without saving？",
                                 "一旦更换卡片，\n绘画就会消失哦。"};

// Languages count from 1 while the array counts from 0, so language 3 becomes index 2, the Chinese
// text. Any value outside the three, such as 0 giving -1, falls back to English instead of reading
// past the array.
std::string Localized(const Texts& texts)
{
    const int index = static_cast<int>(LocalizeSystem::CurrentLanguage()) - 1;
    constexpr int ENGLISH = 1;
    return texts[static_cast<std::size_t>(index >= 0 && index < static_cast<int>(texts.size()) ? index : ENGLISH)];
}
} // namespace

std::string OekakiCommon::DialogTitle()
{
    return Localized(DIALOG_TITLE);
}

std::string OekakiCommon::SaveQuestion()
{
    return Localized(SAVE_QUESTION);
}

std::string OekakiCommon::SaveFailedMessage()
{
    return Localized(SAVE_FAILED);
}

void OekakiCommon::TellSaveFailed()
{
    // The picture stays on the canvas, so the child can save it again.
    DialogWindow::Show(DialogTitle(), SaveFailedMessage(), DialogWindow::DefaultOkButtonLabels,
                       DialogWindow::DialogType::OK, {}, true);
}

std::string OekakiCommon::DiscardQuestion()
{
    return Localized(DISCARD_QUESTION);
}

// The draw is over list positions, so with three entries it counts on Range(0, 3) leaving out 3.
// An empty reference is skipped but still takes part in the draw; true only means that the list
// was not empty.
bool OekakiCommon::ChooseIllust(const std::vector<engine::Ref<engine::GameObject>>& illusts)
{
    if (illusts.empty())
        return false;
    const int chosen = engine::Random::Range(0, static_cast<int>(illusts.size()));
    for (std::size_t i = 0; i < illusts.size(); ++i)
        if (engine::GameObject* illust = illusts[i].Get())
            illust->SetActive(static_cast<int>(i) == chosen);
    return true;
}

// The old pen is lowered first, so when both indices are the same, as on the card's first
// SetColor(0), the pen ends up raised. Only the x of a pen survives; its local z is set to 0.
void OekakiCommon::RaisePen(const std::vector<engine::Ref<engine::Transform>>& pens, int oldIndex, int newIndex)
{
    const auto place = [&pens](int index, float height)
    {
        if (index < 0 || index >= static_cast<int>(pens.size()))
            return;
        if (engine::Transform* pen = pens[static_cast<std::size_t>(index)].Get())
            pen->SetLocalPosition({pen->LocalPosition().x, height, 0.0f});
    };
    place(oldIndex, 0.0f);
    place(newIndex, RAISED_PEN_HEIGHT);
}

void OekakiCommon::PrepareRenderCamera(engine::Camera* camera, std::shared_ptr<engine::RenderTexture>& renderTexture,
                                       std::shared_ptr<engine::Texture>& saveTexture, const std::string& owner)
{
    if (!camera)
    {
        engine::Log::Error(owner + ": no renderCamera, the picture cannot be saved");
        return;
    }
    renderTexture = std::make_shared<engine::RenderTexture>(PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_DEPTH);
    // The target is set before the camera wakes, so the camera does not start out drawing to the
    // screen.
    camera->targetTexture = renderTexture;
    camera->GetGameObject().SetActive(true);
    saveTexture = std::make_shared<engine::Texture>(renderTexture->Width(), renderTexture->Height());
}

void OekakiCommon::Ask(const engine::Object& owner, const std::string& question, std::function<void()> resume,
                       std::function<void()> onYes)
{
    // The answer may come long after this call, so the callback keeps a handle and not the owner
    // reference, which could dangle by then.
    const std::shared_ptr<engine::ObjectHandle> alive = owner.Handle();
    DialogWindow::Show(
        DialogTitle(), question, DialogWindow::DefaultYesNoButtonLabels(), DialogWindow::DialogType::YesNo,
        [alive, resume = std::move(resume), onYes = std::move(onYes)](bool yes)
        {
            // The scene may have ended while the question was open.
            if (!alive || !alive->object)
                return;
            // Resuming comes first and for either answer: a no still ends the pause, and a yes
            // runs onYes with painting already back on. The callbacks passed in by LeaveCard and
            // AskToSave use their card reference unchecked and rely on the test above.
            if (resume)
                resume();
            if (yes && onYes)
                onYes();
        },
        true);
}

// The pointers are taken by value because the routine goes on after the caller's statement has
// ended; its own copies keep both textures alive across the wait.
engine::Routine OekakiCommon::SavePicture(std::shared_ptr<engine::RenderTexture> renderTexture,
                                          std::shared_ptr<engine::Texture> saveTexture)
{
    if (!renderTexture || !saveTexture)
        co_return;
    // ReadPixels takes no source argument and works on the active render target, so the picture's
    // target is made active for the read. Whoever was active before is put back on both ways out
    // below.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(renderTexture);
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(renderTexture->Width()),
                             static_cast<float>(renderTexture->Height())};
    const bool read = engine::RenderTexture::ReadPixels(*saveTexture, whole, 0, 0);
    saveTexture->Apply();
    std::string png;
    std::string error;
    // Encoding is tried only after a successful read. When the read fails, error stays empty,
    // which is why the log line below picks its own text for that case.
    const bool encoded = read && engine::ImageFile::EncodePng(*saveTexture, png, error);
    if (!encoded)
    {
        engine::Log::Error("drawing not saved: " + (read ? error : std::string("nothing rendered to read")));
        engine::RenderTexture::SetActive(previous);
        TellSaveFailed();
        co_return;
    }
    const std::string name = engine::DeviceClock::Format(engine::DeviceClock::Now(), FILE_NAME_PATTERN);
    // The routine waits here until the gallery is done. An empty stored string counts as a refusal
    // and brings up the same message as a failed encoding.
    co_await ScreenshotManager::SaveExisting(std::vector<std::uint8_t>(png.begin(), png.end()), name,
                                             [](const std::string& stored)
                                             {
                                                 if (stored.empty())
                                                     TellSaveFailed();
                                             });
    engine::RenderTexture::SetActive(previous);
}
