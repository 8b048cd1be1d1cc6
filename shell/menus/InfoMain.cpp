/*
 * Keeps the info screen's dots and arrows in step with its scroll view. Update reads the page
 * index into _page first, and the two refresh methods then draw from that one value, so dots and
 * arrows agree within a frame. The version label is written once, at Start.
 */
#include "shell/menus/InfoMain.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "touch/scroll/ScrollRectCustom.h"

ENGINE_DEFINE_TYPE(InfoMain)

void InfoMain::Describe(engine::TypeBuilder<InfoMain>& type)
{
    type.Field("scroll", &InfoMain::scroll)
        .Field("pageIndicators", &InfoMain::pageIndicators)
        .Field("arrowBtnL", &InfoMain::arrowBtnL)
        .Field("arrowBtnR", &InfoMain::arrowBtnR)
        .Field("playerSetting", &InfoMain::playerSetting)
        .Field("versionText", &InfoMain::versionText)
        .Operation("SetupVersionText", &InfoMain::SetupVersionText)
        .Operation("UpdatePageIndicator", &InfoMain::UpdatePageIndicator)
        .Operation("UpdateArrowBtns", &InfoMain::UpdateArrowBtns);
}

void InfoMain::Start()
{
    SetupVersionText();
}

void InfoMain::Update()
{
    // Without a scroll view _page keeps its last value, which is page 0 at the start.
    if (ScrollRectCustom* view = scroll.Get())
        _page = view->GetCurrentPageIndex(0, NO_CURRENT_PAGE);
    UpdatePageIndicator();
    UpdateArrowBtns();
}

void InfoMain::SetupVersionText()
{
    if (engine::Text* text = versionText.Get())
        text->SetText(VERSION_PREFIX + (playerSetting ? playerSetting->bundleVersion : std::string()));
}

void InfoMain::UpdatePageIndicator()
{
    // When _page is NO_CURRENT_PAGE no index matches, so all dots are dimmed.
    for (std::size_t i = 0; i < pageIndicators.size(); ++i)
        if (engine::Image* dot = pageIndicators[i].Get())
            dot->color = static_cast<int>(i) == _page ? engine::Color::White()
                                                      : engine::Color(1.0f, 1.0f, 1.0f, DOT_ALPHA_OTHER);
}

void InfoMain::UpdateArrowBtns()
{
    if (engine::GameObject* left = arrowBtnL.Get())
        left->SetActive(_page != 0);
    // The number of dots stands for the number of pages, empty references included: with 3 dots,
    // page 2 gives 3 != 3 and hides the right arrow.
    if (engine::GameObject* right = arrowBtnR.Get())
        right->SetActive(_page + 1 != static_cast<int>(pageIndicators.size()));
}
