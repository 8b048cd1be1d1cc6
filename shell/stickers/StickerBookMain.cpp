/*
 * Runs the paging of the sticker book and hands the sticker record to its pages. Awake settles the
 * opening page, then Start loads the record, lets each pack show its owned stickers and subscribes
 * to the scroll view. From then on Update follows the view's page for dots and arrows, while the
 * view's completion event starts the reveal of a page's new stickers. All packs work on the one
 * record held here, so a save made by one pack includes what earlier reveals changed.
 */
#include "shell/stickers/StickerBookMain.h"

#include "core/scenes/GameManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "shell/stickers/StickerPack.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(StickerBookMain)

void StickerBookMain::Describe(engine::TypeBuilder<StickerBookMain>& type)
{
    type.Field("stickerPacks", &StickerBookMain::stickerPacks)
        .Field("arrowBtnL", &StickerBookMain::arrowBtnL)
        .Field("arrowBtnR", &StickerBookMain::arrowBtnR)
        .Field("pageIndicators", &StickerBookMain::pageIndicators)
        .Field("scroll", &StickerBookMain::scroll)
        .Field("initialPage", &StickerBookMain::initialPage)
        .Field("selectingPage", &StickerBookMain::selectingPage)
        .Operation("StopScroll", &StickerBookMain::StopScroll)
        .Operation("StartScroll", &StickerBookMain::StartScroll)
        .Operation("SetStickersOnSelectionPage", &StickerBookMain::SetStickersOnSelectionPage)
        .Operation("UpdatePageIndicator", &StickerBookMain::UpdatePageIndicator)
        .Operation("UpdateArrowBtns", &StickerBookMain::UpdateArrowBtns);
}

int StickerBookMain::PageCount() const
{
    return static_cast<int>(stickerPacks.size());
}

void StickerBookMain::Awake()
{
    const GameManager* game = GameManager::Instance();
    // A stored index of -1 means that no page was chosen, so initialPage applies. With 5 packs a
    // stored 7 is then clamped to 4, the last page.
    selectingPage = game && game->currentStickerBookPageIndex != -1 ? game->currentStickerBookPageIndex : initialPage;
    // The page comes from the opening button's scene data; one the book lacks opens the nearest page.
    if (PageCount() > 0 && (selectingPage < 0 || selectingPage >= PageCount()))
    {
        engine::Log::Warning(GetGameObject().Path() + ": the book has no page " + std::to_string(selectingPage));
        selectingPage = std::clamp(selectingPage, 0, PageCount() - 1);
    }
    if (ScrollRectCustom* view = scroll.Get())
        view->initPage = selectingPage;
    UpdateArrowBtns();
    UpdatePageIndicator();
}

void StickerBookMain::Start()
{
    path = StickerBookData::FilePath();
    std::string error;
    // After a failed load the record is reset, because a half-read one could otherwise reach the
    // packs. They receive null instead, and both SetOnObjs and SetNewStickers return early on
    // null.
    if (!StickerBookData::LoadJson(path, stickerBookData, error))
    {
        engine::Log::Error("Sticker file " + path + ": " + error + "; the book shows no stickers");
        stickerBookData.reset();
    }
    const StickerBookData* data = stickerBookData ? &*stickerBookData : nullptr;
    for (const engine::Ref<StickerPack>& pack : stickerPacks)
        if (StickerPack* p = pack.Get())
        {
            p->Setup();
            p->SetOnObjs(data);
        }
    // One flag per pack, all cleared. Until this runs the list is empty, and
    // SetStickersOnSelectionPage ignores every page.
    IsCheckPage.assign(stickerPacks.size(), false);
    // Awake has already drawn the dots and arrows for this page, so TrackPage need not redo them
    // until the page changes.
    prevPage = selectingPage;
    if (ScrollRectCustom* view = scroll.Get())
    {
        view->ScrollCompleteHandler.AddListener(*this, &StickerBookMain::SetStickersOnSelectionPage);
        // Remembers the view that was actually subscribed to, so OnDestroy unsubscribes from that
        // one even if the public `scroll` has been pointed elsewhere.
        _listened.Reset(view);
    }
}

void StickerBookMain::OnDestroy()
{
    if (ScrollRectCustom* view = _listened.Get())
        view->ScrollCompleteHandler.RemoveListener(*this, &StickerBookMain::SetStickersOnSelectionPage);
}

void StickerBookMain::Update()
{
    TrackPage();
}

void StickerBookMain::TrackPage()
{
    ScrollRectCustom* view = scroll.Get();
    if (!view)
        return;
    selectingPage = view->GetCurrentPageIndex(0, selectingPage);
    if (selectingPage == prevPage)
        return;
    UpdatePageIndicator();
    UpdateArrowBtns();
    prevPage = selectingPage;
}

void StickerBookMain::UpdatePageIndicator()
{
    engine::Log::Info("UpdateIndicator:" + std::to_string(selectingPage));
    for (std::size_t i = 0; i < pageIndicators.size(); ++i)
        if (engine::Image* dot = pageIndicators[i].Get())
            dot->color = static_cast<int>(i) == selectingPage ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                              : engine::Color(0.8f, 0.3f, 0.3f, 1.0f);
}

void StickerBookMain::UpdateArrowBtns()
{
    if (engine::GameObject* left = arrowBtnL.Get())
        left->SetActive(selectingPage != 0);
    // The last page is found from the number of dots, not packs, so pageIndicators needs one entry
    // per page: with 5 entries the right arrow goes at page 4.
    if (engine::GameObject* right = arrowBtnR.Get())
        right->SetActive(selectingPage + 1 != static_cast<int>(pageIndicators.size()));
}

void StickerBookMain::SetArrowsInteractable(bool interactable)
{
    for (const engine::Ref<engine::GameObject>& arrow : {arrowBtnL, arrowBtnR})
        if (engine::GameObject* go = arrow.Get())
            if (engine::Button* button = go->GetComponent<engine::Button>())
                button->interactable = interactable;
}

void StickerBookMain::StopScroll()
{
    if (ScrollRectCustom* view = scroll.Get())
        view->horizontal = false;
    SetArrowsInteractable(false);
}

void StickerBookMain::StartScroll()
{
    if (ScrollRectCustom* view = scroll.Get())
        view->horizontal = true;
    SetArrowsInteractable(true);
}

void StickerBookMain::SetStickersOnSelectionPage()
{
    // The view reports after this frame's per-frame step: the page it came to rest on counts.
    TrackPage();
    if (selectingPage < 0 || selectingPage >= static_cast<int>(IsCheckPage.size()))
        return;
    const auto page = static_cast<std::size_t>(selectingPage);
    if (IsCheckPage[page])
        return;
    // Set before the pack is called, so coming back to the page does not start its reveal again.
    IsCheckPage[page] = true;
    if (StickerPack* pack = stickerPacks[page].Get())
        pack->SetNewStickers(stickerBookData ? &*stickerBookData : nullptr);
}
