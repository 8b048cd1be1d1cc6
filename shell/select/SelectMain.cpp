/*
 * Runs the selection menu: it follows the page the viewer has scrolled to, keeps the dots, arrows,
 * new-card sign and caption in step with it, and opens the tapped card. Awake picks the starting
 * page and gathers the pages, StartMenu plays the icons in and sets them up a frame later, and
 * Update reacts to page changes. A tap reaches OnButtonClick, which plays the content out and
 * starts LoadLevel. The page number is shared through GameManager, so it can outlast this menu.
 */
#include "shell/select/SelectMain.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/select/SelectCaption.h"
#include "shell/select/SelectItem.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserScale.h"
#include "touch/scroll/ScrollRectCustom.h"

ENGINE_DEFINE_TYPE(SelectMain)

void SelectMain::Describe(engine::TypeBuilder<SelectMain>& type)
{
    type.Field("selectSE", &SelectMain::selectSE)
        .Field("scroll", &SelectMain::scroll)
        .Field("pageIndicators", &SelectMain::pageIndicators)
        .Field("arrowBtnL", &SelectMain::arrowBtnL)
        .Field("arrowBtnR", &SelectMain::arrowBtnR)
        .Field("newCardSignES", &SelectMain::newCardSignES)
        .Field("iconGroups", &SelectMain::iconGroups)
        .Field("wideIconGroups", &SelectMain::wideIconGroups)
        .Field("extraIconGroups", &SelectMain::extraIconGroups)
        .Field("caption", &SelectMain::caption)
        .Field("initialPage", &SelectMain::initialPage)
        .Operation("PlayContentOut", &SelectMain::PlayContentOut)
        .Operation("PauseInOutMove", &SelectMain::PauseInOutMove)
        .Operation("ResumeInOutMove", &SelectMain::ResumeInOutMove)
        .Operation("SetupInOutMovable", &SelectMain::SetupInOutMovable)
        .Operation("SetupItems", &SelectMain::SetupItems)
        .Operation("UpdateArrowBtns", &SelectMain::UpdateArrowBtns)
        .Operation("UpdatePageIndicator", &SelectMain::UpdatePageIndicator)
        .Operation("UpdateCaption", &SelectMain::UpdateCaption);
}

void SelectMain::Awake()
{
    const GameManager* game = GameManager::Instance();
    // GameManager holds the page last shown, with -1 for none; then, or with no manager at all,
    // initialPage is used.
    selectingPage = game ? game->currentPageIndex : -1;
    if (selectingPage == -1)
        selectingPage = initialPage;
    scrollItems.clear();
    if (scroll && scroll->content)
    {
        const engine::GameObject& pages = scroll->content->GetGameObject();
        // Pages are stored in child order, so a position in scrollItems is also the page number
        // that SetupInOutMovable compares with selectingPage.
        for (std::size_t i = 0; i < pages.ChildCount(); ++i)
            scrollItems.emplace_back(pages.Child(i));
        scroll->initPage = selectingPage;
    }
    else
        engine::Log::Error("SelectMain " + Name() + ": no paging view with content, so no pages");
    UpdateArrowBtns(true);
    UpdatePageIndicator();
}

void SelectMain::Start()
{
    StartRoutine(StartMenu());
}

engine::Routine SelectMain::StartMenu()
{
    // Marking the starting page as already handled keeps Update from treating it as a page change.
    prevPage = selectingPage;
    UpdateArrowBtns(false);
    UpdatePageIndicator();
    // Each move must know whether it may fly before PlayIn sets the content going.
    SetupInOutMovable();
    engine::Log::Info("PrevPlayIn!!!!!!");
    if (ContentManager* content = ContentManager::Instance())
        content->PlayIn();
    // The icons are set up one frame after the play-in begins, with their moves paused meanwhile
    // and resumed straight after.
    co_await engine::NextFrame{};
    PauseInOutMove();
    SetupItems();
    ResumeInOutMove();
    UpdateCaption();
}

void SelectMain::Update()
{
    const ContentManager* content = ContentManager::Instance();
    if (!content || !scroll)
        return;
    const ContentEntireState state = content->CurrentState();
    // The page is followed only while the content is coming in or in play; in other states the
    // stored page stays as it was.
    if (state != ContentEntireState::In && state != ContentEntireState::Play)
        return;
    selectingPage = scroll->GetCurrentPageIndex(0, selectingPage);
    // Everything below runs once per page change, not each frame.
    if (selectingPage == prevPage)
        return;
    UpdatePageIndicator();
    UpdateCaption();
    UpdateArrowBtns(false);
    prevPage = selectingPage;
    // Saved so that the next menu's Awake opens on this page.
    if (GameManager* game = GameManager::Instance())
        game->currentPageIndex = selectingPage;
}

void SelectMain::UpdatePageIndicator()
{
    engine::Log::Info("UpdateIndicator:" + std::to_string(selectingPage));
    for (std::size_t i = 0; i < pageIndicators.size(); ++i)
        if (engine::Image* dot = pageIndicators[i].Get())
            dot->color = static_cast<int>(i) == selectingPage ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                              : engine::Color(0.3f, 0.8f, 1.0f, 1.0f);
}

void SelectMain::TweenSign(float scale, float seconds, bool elastic)
{
    if (!newCardSignES)
        return;
    // Duration and easing are set first, so that the scaling started below runs with them.
    newCardSignES->duration = seconds;
    newCardSignES->_ease = elastic ? EaserEase::OutElastic : EaserEase::InSine;
    newCardSignES->EaseScaleWithTgt(scale);
}

// On NEW_CARD_PAGE the sign springs up in half a second. On other pages it shrinks away in a
// tenth, but only if its target is still above zero, so moving between two pages without the sign
// starts no new tween.
void SelectMain::UpdateArrowBtns(bool isInit)
{
    if (isInit && selectingPage != 1)
    {
        if (newCardSignES)
        {
            // At the start the sign is put at zero scale directly, so it is not seen shrinking as
            // the menu opens.
            newCardSignES->GetTransform().SetLocalScale(glm::vec3(0.0f));
            newCardSignES->EaseScaleWithTgt(0.0f);
        }
    }
    else if (selectingPage == NEW_CARD_PAGE)
        TweenSign(1.0f, 0.5f, true);
    else if (newCardSignES && newCardSignES->tgtScale.x > 0.0f)
        TweenSign(0.0f, 0.1f, false);
    // The left arrow goes on page 0 and the right one on the last page. The last page is judged by
    // the number of dots: with 5 dots, page 4 hides the right arrow. The dots must therefore match
    // the pages one to one.
    if (arrowBtnL)
        arrowBtnL->SetActive(selectingPage != 0);
    if (arrowBtnR)
        arrowBtnR->SetActive(selectingPage + 1 != static_cast<int>(pageIndicators.size()));
}

// Visits the moves page by page and passes the page number along; includeInactive decides whether
// moves on switched-off objects are visited too.
template <typename Call>
void SelectMain::ForEachInOutMove(bool includeInactive, const Call& call) const
{
    for (std::size_t i = 0; i < scrollItems.size(); ++i)
        if (const engine::GameObject* page = scrollItems[i].Get())
            for (ContentInOutMove* item : page->GetComponentsInChildren<ContentInOutMove>(includeInactive))
                call(static_cast<int>(i), *item);
}

void SelectMain::SetupInOutMovable()
{
    // Only the shown page's icons fly; the others count as arrived at once.
    ForEachInOutMove(false, [this](int page, ContentInOutMove& item) { item.movable = page == selectingPage; });
}

void SelectMain::PauseInOutMove()
{
    // Inactive moves are included here and in ResumeInOutMove, so the two calls cover the same set
    // and no move is left paused.
    ForEachInOutMove(true, [](int, ContentInOutMove& item) { item.Pause(); });
}

void SelectMain::ResumeInOutMove()
{
    ForEachInOutMove(true, [](int, ContentInOutMove& item) { item.Resume(); });
}

void SelectMain::SetupItems()
{
    // Switched-off icons are set up as well, so they are right when their group is shown later.
    for (const auto* groups : {&iconGroups, &wideIconGroups, &extraIconGroups})
        for (const engine::Ref<engine::GameObject>& group : *groups)
            if (group)
                for (SelectItem* item : group->GetComponentsInChildren<SelectItem>(true))
                    item->Setup();
}

void SelectMain::UpdateCaption()
{
    if (caption)
        caption->UpdateCaption();
}

void SelectMain::OnButtonClick(engine::PointerEventData& eventData)
{
    // The pressed icon is read before the content plays out; its object name is the level to load.
    const engine::GameObject* pressed = eventData.pointerPress.Get();
    PlayContentOut();
    if (AudioManager* audio = AudioManager::Instance(); audio && selectSE)
        audio->PlaySE(selectSE);
    if (!pressed)
    {
        engine::Log::Error("SelectMain: a card was opened with no pressed icon");
        return;
    }
    StartRoutine(LoadLevel(pressed->Name()));
}

// The name is taken by value because the routine goes on after the caller has returned, and a
// reference to the caller's string could dangle by then.
engine::Routine SelectMain::LoadLevel(std::string levelName)
{
    // The wait gives the play-out started by OnButtonClick time to be seen before loading is
    // requested.
    co_await engine::WaitSeconds{LOAD_WAIT};
    // Looked up after the wait rather than before it, so the pointer is not held across the pause.
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes)
    {
        engine::Log::Error("SelectMain: no scene manager to open " + levelName);
        co_return;
    }
    SceneManager::LoadRequest request;
    request.level.name = levelName;
    request.duration = LOAD_DELAY;
    scenes->LoadLevelAsync(request);
}

void SelectMain::PlayContentOut()
{
    // Scrolling and both arrows are switched off first, so the page cannot be changed by them
    // while the icons leave.
    if (scroll)
        scroll->SetEnabled(false);
    if (arrowBtnL)
        arrowBtnL->SetActive(false);
    if (arrowBtnR)
        arrowBtnR->SetActive(false);
    TweenSign(0.0f, 0.1f, false);
    // The page may have changed since the play-in, so the moves are marked again and the icons of
    // the page now shown are the ones that fly out.
    SetupInOutMovable();
    if (ContentManager* content = ContentManager::Instance())
        content->PlayOut();
}

// Builds the clip's path from folder, title and language ending: "Cat" becomes "_Name_EN/Cat_EN"
// in English and "_Name_CN/Cat_CN" in Chinese. Other languages use the plain folder with no
// ending, "_Name/Cat".
std::string SelectMain::TitleClipName(std::string_view title)
{
    const std::string t(title);
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Chinese:
        return "_Name_CN/" + t + "_CN";
    case LocalizeSystem::Language::English:
        return "_Name_EN/" + t + "_EN";
    default:
        return "_Name/" + t;
    }
}

void SelectMain::PlayTitleAudio(std::string_view title)
{
    // With no audio manager the name is silently left unspoken.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(TitleClipName(title), false);
}
