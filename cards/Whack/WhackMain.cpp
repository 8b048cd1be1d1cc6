/*
 * Runs the game round by round: draws a Mofli for each hole, counts the knockdowns and announces
 * the win. A WhackMofli calls CheckClear when it goes down, and once the count equals the number
 * of slots, Clear plays the fanfare and puts the drawn Moflis in their clear state. A tap on one
 * of them leads to Reset, which zeroes the count and draws again.
 */
#include "cards/Whack/WhackMain.h"

#include "cards/Whack/WhackMofli.h"
#include "cards/Whack/WhackMofliSelector.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WhackMain)

void WhackMain::Describe(engine::TypeBuilder<WhackMain>& type)
{
    type.Field("HitMofliCounter", &WhackMain::HitMofliCounter)
        .Field("whackMofliSelector", &WhackMain::whackMofliSelector)
        .Field("fanfare", &WhackMain::fanfare)
        .Operation("Init", &WhackMain::Init)
        .Operation("Reset", &WhackMain::Reset)
        .Operation("CheckClear", &WhackMain::CheckClear)
        .Operation("Clear", &WhackMain::Clear);
}

void WhackMain::Start()
{
    // Holes already listed are kept; the children are searched only when the list is empty.
    if (whackMofliSelector.empty())
        for (WhackMofliSelector* hole : GetGameObject().GetComponentsInChildren<WhackMofliSelector>())
            whackMofliSelector.emplace_back(hole);
    mofli.assign(whackMofliSelector.size(), nullptr);
    Init();
}

void WhackMain::Init()
{
    mofli.resize(whackMofliSelector.size());
    for (std::size_t i = 0; i < whackMofliSelector.size(); ++i)
    {
        WhackMofliSelector* hole = whackMofliSelector[i].Get();
        if (!hole)
            continue;
        hole->SelectWhackMofliRandom();
        // Read after the draw, which is what sets the hole's current Mofli.
        mofli[i] = hole->curWhackMofli();
    }
}

void WhackMain::Reset()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSE();
    HitMofliCounter = 0;
    Init();
}

void WhackMain::CheckClear()
{
    ++HitMofliCounter;
    // Equality makes Clear run once, at the knockdown that completes the count.
    if (HitMofliCounter == static_cast<int>(mofli.size()))
        Clear();
}

void WhackMain::Clear()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(fanfare);
    for (const auto& drawn : mofli)
        if (WhackMofli* one = drawn.Get())
            one->Clear();
}
