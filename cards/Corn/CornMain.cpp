#include "cards/Corn/CornMain.h"

#include "core/audio/AudioManager.h"
#include "core/base/ListExtension.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(CornMain)

void CornMain::Describe(engine::TypeBuilder<CornMain>& type)
{
    type.Field("tsubuList", &CornMain::tsubuList)
        .Field("popAllFlag", &CornMain::popAllFlag)
        .Field("mofliPop", &CornMain::mofliPop)
        .Field("normalPop", &CornMain::normalPop)
        .Field("popSE", &CornMain::popSE)
        .Field("eatSE", &CornMain::eatSE)
        .Field("resetSE", &CornMain::resetSE)
        .Operation("SetupAll", &CornMain::SetupAll)
        .Operation("PopAll", &CornMain::PopAll);
}

std::shared_ptr<engine::Sprite> CornMain::PictureFor(std::size_t position) const
{
    if (position == 0 || normalPop.empty())
        return position == 0 ? mofliPop : nullptr;
    return normalPop[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(normalPop.size())))];
}

void CornMain::Start()
{
    ListExtension::Shuffle(tsubuList, 0);
    for (std::size_t i = 0; i < tsubuList.size(); ++i)
        if (CornTsubu* tsubu = tsubuList[i].Get())
            tsubu->SetPopSprite(PictureFor(i), i == 0);
}

void CornMain::PopAll()
{
    ListExtension::Shuffle(tsubuList, 0);
    if (popAllFlag)
        return;
    StartRoutine(POP_ALL_ROUTINE, PopAllRoutine());
    popAllFlag = true;
}

engine::Routine CornMain::PopAllRoutine()
{
    // The order of the press that started it: a later press reshuffles the list, which would make a walk of the
    // live list skip kernels.
    const std::vector<engine::Ref<CornTsubu>> order = tsubuList;
    for (const auto& ref : order)
    {
        CornTsubu* tsubu = ref.Get();
        if (!tsubu || tsubu->isPoped)
            continue;
        tsubu->Pop();
        co_await engine::WaitSeconds{POP_ALL_GAP};
    }
}

void CornMain::SetupAllDelay()
{
    Invoke("SetupAll", SET_UP_DELAY);
}

void CornMain::SetupAll()
{
    StopRoutine(POP_ALL_ROUTINE);
    popAllFlag = false;
    ListExtension::Shuffle(tsubuList, 0);
    for (std::size_t i = 0; i < tsubuList.size(); ++i)
    {
        CornTsubu* tsubu = tsubuList[i].Get();
        if (!tsubu)
            continue;
        auto picture = PictureFor(i);
        tsubu->Setup();
        tsubu->SetPopSprite(std::move(picture), i == 0);
    }
    if (AudioManager* audio = AudioManager::Instance(); audio && resetSE)
        audio->PlaySE(resetSE);
}

void CornMain::PlayPopSound()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(popSE);
}

void CornMain::PlayEatSound()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && eatSE)
        audio->PlaySE(eatSE);
}
