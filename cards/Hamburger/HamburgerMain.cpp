/*
 * Runs the game in rounds. Setup shows one random figure, Finish marks it as found, and Update
 * then counts until ResetAll puts everything back and calls Setup for the next round.
 */
#include "cards/Hamburger/HamburgerMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxCallEvent.h"

#include <string>

ENGINE_DEFINE_TYPE(HamburgerMain)

void HamburgerMain::Describe(engine::TypeBuilder<HamburgerMain>& type)
{
    type.Field("layers", &HamburgerMain::layers)
        .Field("moflis", &HamburgerMain::moflis)
        .Field("isFinish", &HamburgerMain::isFinish)
        .Field("elapsedTime", &HamburgerMain::elapsedTime)
        .Field("resetSE", &HamburgerMain::resetSE)
        .Operation("Finish", &HamburgerMain::Finish);
}

void HamburgerMain::Start()
{
    acpl = GetComponent<AudioClipPlayerLang>();
    Setup();
}

void HamburgerMain::Finish()
{
    // The clip plays on every call, but elapsedTime is left alone, so further taps during the wait
    // do not prolong it.
    if (acpl)
        acpl->PlayClip(true);
    if (!isFinish)
        isFinish = true;
}

void HamburgerMain::Setup()
{
    if (moflis.empty())
        return;
    // Relies on the upper end being excluded: three figures give 0, 1 or 2. The same figure may be
    // drawn twice in a row.
    const int next = engine::Random::Range(0, static_cast<int>(moflis.size()));
    engine::Log::Info("nextMofli:" + std::to_string(next));
    for (std::size_t i = 0; i < moflis.size(); ++i)
        if (moflis[i])
            moflis[i]->GetGameObject().SetActive(static_cast<int>(i) == next);
}

void HamburgerMain::Update()
{
    if (!isFinish)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > REBUILD_SECONDS)
        ResetAll();
}

void HamburgerMain::ResetAll()
{
    // Touch-end handlers run first, so any push they give a layer or figure is undone by the
    // resets below.
    VyxCallEvent::ExecuteAll(VyxEventType::TouchEnd);
    isFinish = false;
    elapsedTime = 0.0f;
    for (const auto& layer : layers)
        if (layer)
            layer->ResetPos();
    // Every figure is reset, not just the found one, so whichever Setup picks starts hidden and
    // held.
    for (const auto& mofli : moflis)
        if (mofli)
            mofli->ResetPos();
    Setup();
    if (AudioManager* audio = AudioManager::Instance(); audio && resetSE)
        audio->PlaySE(resetSE);
}
