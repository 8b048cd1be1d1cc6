/*
 * Drives the tool bar of the select scene and the card scenes: which buttons show, what a press
 * does and how the next scene is loaded. Awake sets up the buttons and Start adds what depends on
 * the scene catalogue. Most click methods share one path: pre handlers may take over the press,
 * otherwise the built-in action runs and post handlers follow. Scene changes other than the way
 * home go through LoadContent, which plays the out-animation and requests the load after a delay.
 */
#include "shell/toolbar/ToolMenu.h"

#include "core/audio/AudioManager.h"
#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/SceneManager.h"
#include "core/screen/CamAdjuster.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/SceneLoader.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "shell/select/SelectMain.h"
#include "touch/content/ContentManager.h"
#include "touch/vyx/VyxElement.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(ToolMenu)

void ToolMenu::TypeObjects::DescribeRecord(engine::RecordBuilder<TypeObjects>& record)
{
    record.Field("type", &TypeObjects::type).Field("objects", &TypeObjects::objects);
}

void ToolMenu::Describe(engine::TypeBuilder<ToolMenu>& type)
{
    // OnLongTapLockButton is overloaded, so the cast in its entry selects the form without
    // arguments.
    type.Field("iconRoot4x3", &ToolMenu::iconRoot4x3)
        .Field("iconRoot16x9", &ToolMenu::iconRoot16x9)
        .Field("typeObjects", &ToolMenu::typeObjects)
        .Field("childlockMessages", &ToolMenu::childlockMessages)
        .Field("changeButtonAnimators", &ToolMenu::changeButtonAnimators)
        .Field("helpPanels", &ToolMenu::helpPanels)
        .Field("helpPanelActive", &ToolMenu::helpPanelActive)
        .Field("SelectToolTypes", &ToolMenu::SelectToolTypes)
        .Field("ContentToolTypes", &ToolMenu::ContentToolTypes)
        .Field("LockTargetTypes", &ToolMenu::LockTargetTypes)
        .Field("soundDisalbleSign", &ToolMenu::soundDisalbleSign)
        .Field("nameDisalbleSign", &ToolMenu::nameDisalbleSign)
        .Field("colorDisalbleSign", &ToolMenu::colorDisalbleSign)
        .Field("normalButtons", &ToolMenu::normalButtons)
        .Field("hyperButtons", &ToolMenu::hyperButtons)
        .Field("contentAreaImage", &ToolMenu::contentAreaImage)
        .Field("hyperBgColor", &ToolMenu::hyperBgColor)
        .Field("hyperCameraColor", &ToolMenu::hyperCameraColor)
        .Field("dialogSE", &ToolMenu::dialogSE)
        .Field("nameOnSE", &ToolMenu::nameOnSE)
        .Field("nameOffSE", &ToolMenu::nameOffSE)
        .Field("colorOnSE", &ToolMenu::colorOnSE)
        .Field("colorOffSE", &ToolMenu::colorOffSE)
        .Field("soundOnSE", &ToolMenu::soundOnSE)
        .Field("helpOnSE", &ToolMenu::helpOnSE)
        .Field("helpOffSE", &ToolMenu::helpOffSE)
        .Field("lockOnSE", &ToolMenu::lockOnSE)
        .Field("lockOffSE", &ToolMenu::lockOffSE)
        .Field("changeSE", &ToolMenu::changeSE)
        .Operation("OnClickHomeButton", &ToolMenu::OnClickHomeButton)
        .Operation("OnClickFoodButton", &ToolMenu::OnClickFoodButton)
        .Operation("OnChangeButtonClick", &ToolMenu::OnChangeButtonClick)
        .Operation("OnClickSoundButton", &ToolMenu::OnClickSoundButton)
        .Operation("OnClickHelpButton", &ToolMenu::OnClickHelpButton)
        .Operation("OnClickNameButton", &ToolMenu::OnClickNameButton)
        .Operation("OnClickColorButton", &ToolMenu::OnClickColorButton)
        .Operation("OnPressLockButton", &ToolMenu::OnPressLockButton)
        .Operation("OnReleaseLockButton", &ToolMenu::OnReleaseLockButton)
        .Operation("OnLongTapLockButton", static_cast<void (ToolMenu::*)()>(&ToolMenu::OnLongTapLockButton))
        .Operation("OnClickHyperButton", &ToolMenu::OnClickHyperButton)
        .Operation("FoodButtonProcess", &ToolMenu::FoodButtonProcess)
        .Operation("ChangeButtonProcess", &ToolMenu::ChangeButtonProcess);
}

namespace
{

// Silent when the scene has no AudioManager, so the click methods need no check of their own.
void PlaySE(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

// Without a ContentManager, as may be the case outside a card, nothing counts as moving and the
// lock button stays usable.
bool ContentMoving()
{
    const ContentManager* content = ContentManager::Instance();
    return content && content->IsMoving();
}

struct HomeTexts
{
    const char* title;
    const char* message;
};

// Any language other than Japanese and Chinese gets the English question.
HomeTexts HomeQuestion(LocalizeSystem::Language language)
{
    switch (language)
    {
    case LocalizeSystem::Language::Japanese:
        return {"かくにん", "ホームにもどりますか？"};
    case LocalizeSystem::Language::Chinese:
        return {"确认", "要返回主页吗?"};
    default:
        return {"Attention!", "Back to top menu?"};
    }
}

} // namespace

std::string ToolMenu::LoadedLevelName()
{
    return engine::Application::Current().ActiveScene().Name();
}

bool ToolMenu::isSelectScene() const
{
    return LoadedLevelName() == SELECT_LEVEL;
}

void ToolMenu::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active)
{
    for (const auto& object : objects)
        if (engine::GameObject* go = object.Get())
            go->SetActive(active);
}

// Calls once per listing, not once per object: an object listed under two matching entries is
// visited twice, so `call` should give the same result when repeated.
template <typename F>
void ToolMenu::ForEachObject(ToolTypeFlag flags, F&& call)
{
    for (const TypeObjects& entry : typeObjects)
        if (HasAny(entry.type, flags))
            for (const auto& object : entry.objects)
                if (engine::GameObject* go = object.Get())
                    call(*go);
}

void ToolMenu::Awake()
{
    const bool wide = CamAdjuster::ScreenAspectType() == CamAdjuster::AspectType::Ratio16x9;
    if (engine::GameObject* root = iconRoot4x3.Get())
        root->SetActive(!wide);
    if (engine::GameObject* root = iconRoot16x9.Get())
        root->SetActive(wide);
    // Must come before SetupChangeButton. This pass switches every entry by the scene's flags, and
    // the later one corrects the Change and Reset entries by the saved mode; in the other order
    // the correction would be lost.
    SetActive(isSelectScene() ? SelectToolTypes : ContentToolTypes);
    UpdateChildLock();
    SetupChangeButton();
    ChangeSoundBtn();
    ChangeNameBtn();
    ChangeColorBtn();
}

void ToolMenu::Start()
{
    SceneManager* scenes = SceneManager::Instance();
    // The bar slides in only when the previous scene was the select scene; going from card to card
    // leaves it in place.
    if (!isSelectScene() && scenes && scenes->prevLevel().name == SELECT_LEVEL)
        SetTrigger("In");
    const SceneInfo* info = scenes ? scenes->GetCurrentSceneInfo() : nullptr;
    // Copied before SetupHyper, which reads it. When the catalogue has no entry the error is
    // logged and currentSceneInfo keeps the value it had.
    if (info)
        currentSceneInfo = *info;
    else
        engine::Log::RuntimeError("ToolMenu: the scene catalogue has no entry for " + LoadedLevelName());
    SetupHyper();
}

// Switches entries off as well as on: whatever does not match `flags` is hidden. An object listed
// under several entries ends with the state of the last one.
void ToolMenu::SetActive(ToolTypeFlag flags)
{
    for (const TypeObjects& entry : typeObjects)
    {
        const bool active = HasAny(entry.type, flags);
        for (const auto& object : entry.objects)
            if (engine::GameObject* go = object.Get())
                go->SetActive(active);
    }
}

// Works on the element and the sprite separately, so an object with just one of them is still
// handled. The sprite's colour is overwritten with an opaque grey or white; an authored tint does
// not survive.
void ToolMenu::SetEnable(ToolTypeFlag flags, bool enable)
{
    const float grey = enable ? 1.0f : DISABLED_GREY;
    ForEachObject(flags,
                  [&](engine::GameObject& go)
                  {
                      if (VyxElement* element = go.GetComponent<VyxElement>())
                          element->SetEnabled(enable);
                      if (engine::SpriteRenderer* sprite = go.GetComponent<engine::SpriteRenderer>())
                          sprite->color = engine::Color{grey, grey, grey, 1.0f};
                  });
}

// Applies the current childLock to its target buttons. Awake calls it too, so the buttons agree
// with the flag from the beginning.
void ToolMenu::UpdateChildLock()
{
    SetEnable(LockTargetTypes, !childLock);
}

void ToolMenu::LockChild()
{
    childLock = true;
    UpdateChildLock();
}

void ToolMenu::UnlockChild()
{
    childLock = false;
    UpdateChildLock();
}

// Shows either the change or the reset button, and in the select scene neither. In a card with the
// mode at Reset, Reset entries are on and Change entries off; an entry carrying both flags is on
// in either mode.
void ToolMenu::SetupChangeButton()
{
    const bool inCard = !isSelectScene();
    const bool reset = SaveDataManager::Instance().ChangeButtonMode() == static_cast<int>(ChangeButtonMode::Reset);
    for (const TypeObjects& entry : typeObjects)
    {
        const bool change = HasAny(entry.type, ToolTypeFlag::Change);
        const bool resetType = HasAny(entry.type, ToolTypeFlag::Reset);
        if (!change && !resetType)
            continue;
        const bool active = inCard && ((change && !reset) || (resetType && reset));
        for (const auto& object : entry.objects)
            if (engine::GameObject* go = object.Get())
                go->SetActive(active);
    }
}

// Colours are written only in a hyper scene; elsewhere the authored ones stay. The two button
// lists follow different conditions: hyperButtons the catalogue's existHyper, normalButtons
// whether this scene is itself hyper.
void ToolMenu::SetupHyper()
{
    if (isHyper())
    {
        if (engine::Image* image = contentAreaImage.Get())
            image->color = hyperBgColor;
        if (engine::Camera* camera = engine::Camera::Main())
            camera->backgroundColor = hyperCameraColor;
    }
    SetAllActive(hyperButtons, currentSceneInfo.existHyper);
    SetAllActive(normalButtons, isHyper());
}

// The sign shows only while an AudioManager exists and is muted.
void ToolMenu::ChangeSoundBtn()
{
    const AudioManager* audio = AudioManager::Instance();
    SetAllActive(soundDisalbleSign, audio && audio->Mute());
}

void ToolMenu::ChangeNameBtn()
{
    SetAllActive(nameDisalbleSign, NameHidden);
}

void ToolMenu::ChangeColorBtn()
{
    SetAllActive(colorDisalbleSign, ColorSilhouette);
}

void ToolMenu::RegisterPreMenuHandler(ToolTypeFlag type, const ToolMenuButtonPreHandler& handler)
{
    RegisterMenuHandler(preMenuHandlerMap, type, handler);
}

void ToolMenu::RegisterPostMenuHandler(ToolTypeFlag type, const ToolMenuButtonPostHandler& handler)
{
    RegisterMenuHandler(postMenuHandlerMap, type, handler);
}

void ToolMenu::UnregisterPreMenuHandler(ToolTypeFlag type, const ToolMenuButtonPreHandler& handler)
{
    UnregisterMenuHandler(preMenuHandlerMap, type, handler);
}

void ToolMenu::UnregisterPostMenuHandler(ToolTypeFlag type, const ToolMenuButtonPostHandler& handler)
{
    UnregisterMenuHandler(postMenuHandlerMap, type, handler);
}

// Returns true when at least one live handler claims the press; the caller then skips its own
// action and the post handlers.
bool ToolMenu::ExecutePreMenuHandler(ToolTypeFlag type)
{
    const auto found = preMenuHandlerMap.find(type);
    if (found == preMenuHandlerMap.end())
        return false;
    // A handler may register or remove handlers while the list is walked.
    const std::vector<ToolMenuButtonPreHandler> snapshot = found->second;
    // The handler stands on the left of the `||` so that it runs even after an earlier one
    // returned true. Results of true, then false, therefore still call both and give true.
    bool handled = false;
    for (const ToolMenuButtonPreHandler& handler : snapshot)
        if (handler.Alive())
            handled = handler() || handled;
    return handled;
}

void ToolMenu::ExecutePostMenuHandler(ToolTypeFlag type)
{
    const auto found = postMenuHandlerMap.find(type);
    if (found == postMenuHandlerMap.end())
        return;
    // Copied for the same reason as in the pre handlers; one registered during the walk first runs
    // at the next press.
    const std::vector<ToolMenuButtonPostHandler> snapshot = found->second;
    for (const ToolMenuButtonPostHandler& handler : snapshot)
        if (handler.Alive())
            handler();
}

void ToolMenu::OnClickHomeButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Home))
        return;
    HomeDialogOpen.Invoke();
    PlaySE(dialogSE);
    const HomeTexts texts = HomeQuestion(LocalizeSystem::CurrentLanguage());
    // The answer may arrive after this menu has been destroyed. The callback holds a Ref instead
    // of `this`, and an answer for a vanished menu is dropped.
    engine::Ref<ToolMenu> self(this);
    DialogWindow::Show(
        texts.title, texts.message, DialogWindow::DefaultYesNoButtonLabels(), DialogWindow::DialogType::YesNo,
        [self](bool yes)
        {
            if (ToolMenu* menu = self.Get())
                menu->OnHomeDialogResult(yes);
        },
        true);
    // Runs once Show has returned and carries no answer; code that needs to know the dialog has
    // ended listens to HomeDialogClose.
    ExecutePostMenuHandler(ToolTypeFlag::Home);
}

void ToolMenu::OnHomeDialogResult(bool yes)
{
    // Raised for yes and no alike, so each HomeDialogOpen is matched when the question is
    // answered.
    HomeDialogClose.Invoke();
    if (!yes)
        return;
    if (GameManager* game = GameManager::Instance())
        game->currentPageIndex = -1;
    if (SceneManager* scenes = SceneManager::Instance())
        scenes->LoadLevelAsync(TOP_LEVEL, nullptr);
}

void ToolMenu::OnClickFoodButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Card))
        return;
    FoodButtonProcess();
    ExecutePostMenuHandler(ToolTypeFlag::Card);
}

// The same button works in both directions: in the select scene it opens a random card, in a card
// it returns to the select scene. Only the return plays "Out", the counterpart of the "In" that
// Start plays on arrival from there.
void ToolMenu::FoodButtonProcess()
{
    PlayChangeSE();
    if (isSelectScene())
    {
        LoadRandomContent();
        return;
    }
    SetTrigger("Out");
    LoadContent(SELECT_LEVEL);
}

void ToolMenu::OnChangeButtonClick()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Change))
        return;
    ChangeButtonProcess();
    ExecutePostMenuHandler(ToolTypeFlag::Change);
}

void ToolMenu::ChangeButtonProcess()
{
    // The mode is read again at each press, whereas the visible button was chosen in
    // SetupChangeButton.
    if (SaveDataManager::Instance().ChangeButtonMode() == static_cast<int>(ChangeButtonMode::Reset))
        ReloadCurrentContent();
    else
        LoadRandomContent();
    PlayChangeSE();
}

void ToolMenu::OnClickSoundButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Sound))
        return;
    if (AudioManager* audio = AudioManager::Instance())
    {
        // The mute is flipped before the sound is played, so switching on is heard and switching
        // off stays silent.
        audio->SetMute(!audio->Mute());
        if (!audio->Mute())
            audio->PlaySE(soundOnSE);
    }
    ChangeSoundBtn();
    ExecutePostMenuHandler(ToolTypeFlag::Sound);
}

void ToolMenu::OnClickHelpButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Help))
        return;
    // The sound is chosen from the state before the flip: an open panel is about to close and gets
    // helpOffSE. Moving this below the flip would swap the sounds.
    PlaySE(helpPanelActive ? helpOffSE : helpOnSE);
    helpPanelActive = !helpPanelActive;
    SetAllActive(helpPanels, helpPanelActive);
    ExecutePostMenuHandler(ToolTypeFlag::Help);
}

void ToolMenu::OnClickNameButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Name))
        return;
    NameHidden = !NameHidden;
    ChangeNameBtn();
    // Here the flag has already been flipped, so it describes the new state, unlike in
    // OnClickHelpButton.
    PlaySE(NameHidden ? nameOffSE : nameOnSE);
    ExecutePostMenuHandler(ToolTypeFlag::Name);
}

void ToolMenu::OnClickColorButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Color))
        return;
    ColorSilhouette = !ColorSilhouette;
    ChangeColorBtn();
    PlaySE(ColorSilhouette ? colorOffSE : colorOnSE);
    ExecutePostMenuHandler(ToolTypeFlag::Color);
}

void ToolMenu::OnPressLockButton()
{
    if (!ContentMoving())
        SetAllActive(childlockMessages, true);
}

void ToolMenu::OnReleaseLockButton()
{
    if (!ContentMoving())
        SetAllActive(childlockMessages, false);
}

// The form bound as an operation; it gives the pre handlers their say.
void ToolMenu::OnLongTapLockButton()
{
    OnLongTapLockButton(true);
}

// With `useMenuHandler` false the lock is toggled without asking the pre handlers. Nothing happens
// while the content is moving, and no post handlers run for the lock.
void ToolMenu::OnLongTapLockButton(bool useMenuHandler)
{
    if (ContentMoving())
        return;
    if (useMenuHandler && ExecutePreMenuHandler(ToolTypeFlag::Lock))
        return;
    // Takes down the messages that OnPressLockButton put up, since the long tap has done what they
    // announce.
    SetAllActive(childlockMessages, false);
    if (childLock)
    {
        PlaySE(lockOnSE);
        UnlockChild();
    }
    else
    {
        PlaySE(lockOffSE);
        LockChild();
    }
}

// Toggles between the two versions of a card; the partner scene's name is derived from the loaded
// scene's name.
void ToolMenu::OnClickHyperButton()
{
    if (ExecutePreMenuHandler(ToolTypeFlag::Hyper))
        return;
    PlayChangeSE();
    const std::string level = LoadedLevelName();
    LoadContent(isHyper() ? SceneManager::GetNormalSceneName(level) : SceneManager::GetHyperSceneName(level));
    ExecutePostMenuHandler(ToolTypeFlag::Hyper);
}

void ToolMenu::PlayChangeSE()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(changeSE);
}

void ToolMenu::SetTrigger(const std::string& trigger)
{
    // The row of the other screen shape is switched off and has nothing to play.
    for (const auto& animator : changeButtonAnimators)
        if (engine::Animator* a = animator.Get(); a && a->GetGameObject().ActiveInHierarchy())
            a->SetTrigger(trigger);
}

// In a card the ContentManager plays the out-animation, in the select scene the SelectMain does. A
// missing player does not stop the scene change, because LoadContent starts its routine
// regardless.
void ToolMenu::PlayContentOut()
{
    if (!isSelectScene())
    {
        if (ContentManager* content = ContentManager::Instance())
            content->PlayOut();
        return;
    }
    if (SelectMain* menu = engine::FindObjectOfType<SelectMain>())
        menu->PlayContentOut();
    else
        engine::Log::RuntimeError("ToolMenu: \"Select\" has no live SelectMain to play its out-animation");
}

// Returns at once; the load is requested by the routine OUT_WAIT_SECONDS later, so that the
// out-animation can be seen.
void ToolMenu::LoadContent(const std::string& levelName)
{
    PlayContentOut();
    StartRoutine(LoadAfterOut(levelName));
}

// The name is taken by value because the routine outlives the call: a reference could point to a
// destroyed string after the wait, such as the temporary passed by ReloadCurrentContent.
engine::Routine ToolMenu::LoadAfterOut(std::string levelName)
{
    co_await engine::WaitSeconds{OUT_WAIT_SECONDS};
    if (SceneManager* scenes = SceneManager::Instance())
    {
        SceneManager::LoadRequest request;
        request.level.name = levelName;
        request.duration = ACTIVATION_HOLD;
        // A request refused because another load runs is dropped; the out-animation has played already.
        scenes->LoadLevelAsync(request);
    }
}

void ToolMenu::ReloadCurrentContent()
{
    LoadContent(LoadedLevelName());
}

// Prefers levels absent from the history. With candidates A, B, C, history B and draw 5, the fresh
// ones are A and C, and 5 % 2 = 1 picks C. A negative draw counts as 0. The result is empty only
// when there are no candidates.
std::string ToolMenu::PickRandomLevel(const std::vector<std::string>& candidates,
                                      const std::vector<std::string>& history, int draw)
{
    const auto inHistory = [&](const std::string& name)
    { return std::find(history.begin(), history.end(), name) != history.end(); };
    std::vector<std::string> fresh;
    for (const std::string& name : candidates)
        if (!inHistory(name))
            fresh.push_back(name);
    if (!fresh.empty())
        return fresh[static_cast<std::size_t>(std::max(draw, 0)) % fresh.size()];
    // Every candidate was picked lately: the one picked longest ago comes round again.
    for (const std::string& name : history)
        if (std::find(candidates.begin(), candidates.end(), name) != candidates.end())
            return name;
    return {};
}

void ToolMenu::LoadRandomContent()
{
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes || !scenes->SceneInfo())
        return;
    // Without a loader no scene passes the test below, the candidate list stays empty and the
    // press loads nothing.
    const engine::SceneLoader* loader = engine::SceneLoader::CurrentOrNull();
    const std::string current = LoadedLevelName();
    std::vector<std::string> candidates;
    for (const SceneInfo& info : scenes->SceneInfo()->sceneInfoList)
    {
        const std::string name = info.levelName();
        // A candidate must be normal content, differ from the scene now open and be present in the
        // build list; a catalogue entry that was not built in could not be loaded.
        if (info.isNormalContent() && name != current && loader && loader->BuildList().IndexOf(name) >= 0)
            candidates.push_back(name);
    }
    const std::string pick =
        PickRandomLevel(candidates, scenes->randomLevelHistory, engine::Random::Range(0, RANDOM_DRAW_RANGE));
    if (pick.empty())
        return;
    std::vector<std::string>& history = scenes->randomLevelHistory;
    // Removing the name before appending it keeps the history free of duplicates and ordered from
    // oldest to newest, which PickRandomLevel's fallback relies on. With A, B, C and pick A it
    // becomes B, C, A.
    std::erase(history, pick);
    history.push_back(pick);
    // A call adds at most one name, so dropping the single oldest entry is enough to hold the
    // limit.
    if (history.size() > SceneManager::RANDOM_HISTORY_SIZE)
        history.erase(history.begin());
    LoadContent(pick);
}
