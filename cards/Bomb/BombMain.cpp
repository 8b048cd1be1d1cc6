/*
 * Runs the bomb as a cycle of INTERVAL, BEFORE, EXPLOSION and AFTER. Update adds up the time in
 * the current state, and ChangeState does the work of entering the next one and restarts that
 * clock. BEFORE is the exception: it ends by countDownTime, which Burn advances at a variable
 * speed and halts while the spark is held. Entering INTERVAL calls Init, which restores the bomb,
 * fuse and mascot for another round.
 */
#include "cards/Bomb/BombMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(BombMain)

void BombMain::Describe(engine::TypeBuilder<BombMain>& type)
{
    type.Field("bombBody", &BombMain::bombBody)
        .Field("mofli", &BombMain::mofli)
        .Field("exploFX", &BombMain::exploFX)
        .Field("exploSE", &BombMain::exploSE)
        .Field("exploDuration", &BombMain::exploDuration)
        .Field("afterDuration", &BombMain::afterDuration)
        .Field("lineList", &BombMain::lineList)
        .Field("countDownDuration", &BombMain::countDownDuration)
        .Field("blinkSpeed", &BombMain::blinkSpeed);
}

void BombMain::Start()
{
    spark = engine::FindObjectOfType<BombSpark>();
    if (spark)
        spark->GetGameObject().SetActive(false);
    _state = BombState::INTERVAL;
    // Must be stored before Init, which moves the mascot back to this position.
    if (mofli)
        mofliDefPos = mofli->GetTransform().Position();
    // Called directly because the state is already INTERVAL, and ChangeState ignores a change to
    // the current state.
    Init();
}

void BombMain::Init()
{
    countDownTime = 0.0f;
    elapsedTime = 0.0f;
    lineNum = static_cast<int>(lineList.size());
    countSpeedFactor = 1.0f;
    if (bombBody)
        bombBody->GetGameObject().SetActive(true);
    if (mofli)
    {
        mofli->SetActive(false);
        mofli->GetTransform().SetPosition(mofliDefPos);
    }
    redBodyAlpha = 0.0f;
    if (bombBody)
        bombBody->SetRedAlpha(0.0f);
    for (const auto& line : lineList)
        if (line)
            line->SetEnabled(true);
}

void BombMain::Setup()
{
    if (!spark)
        return;
    spark->GetGameObject().SetActive(true);
    // The spark starts at the first fuse piece; if that is missing, it stays where it was.
    if (!lineList.empty() && lineList.front())
        spark->GetTransform().SetPosition(lineList.front()->GetTransform().Position());
}

void BombMain::ChangeState(BombState next)
{
    if (next == _state)
        return;
    switch (next)
    {
    case BombState::EXPLOSION:
        if (exploFX)
            exploFX->PlaySequence("play");
        if (AudioManager* audio = AudioManager::Instance(); audio && exploSE)
            audio->PlaySE(exploSE);
        if (spark)
        {
            spark->SetDisable();
            // The fuse has burnt through: the spark goes out rather than resting as an ember by the vanished bomb,
            // and lights again only when the next burn begins.
            spark->GetGameObject().SetActive(false);
        }
        if (mofli)
            mofli->SetActive(true);
        if (bombBody)
            bombBody->GetGameObject().SetActive(false);
        break;
    case BombState::BEFORE:
        // Places and activates the spark's object before the spark's own Setup runs.
        Setup();
        if (spark)
            spark->Setup();
        break;
    case BombState::INTERVAL:
        Init();
        break;
    case BombState::AFTER:
        break;
    }
    // Set after the entry work, so state() still reports the old state to code called from the
    // switch above.
    _state = next;
    elapsedTime = 0.0f;
}

void BombMain::CountSpeedUp()
{
    // Each call adds 0.2, so ten calls take the factor from 1 to the cap of 3; Init puts it back
    // to 1.
    if (countSpeedFactor < MAX_SPEED)
        countSpeedFactor = std::min(MAX_SPEED, countSpeedFactor + SPEED_UP);
}

void BombMain::Update()
{
    elapsedTime += engine::Time::deltaTime();
    switch (_state)
    {
    case BombState::INTERVAL:
        if (elapsedTime > INTERVAL_SECONDS)
            ChangeState(BombState::BEFORE);
        break;
    case BombState::BEFORE:
        Burn();
        break;
    case BombState::EXPLOSION:
        if (elapsedTime > exploDuration)
            ChangeState(BombState::AFTER);
        break;
    case BombState::AFTER:
        if (elapsedTime > afterDuration)
            ChangeState(BombState::INTERVAL);
        break;
    }
}

void BombMain::Burn()
{
    // Holding freezes the blinking as well as the countdown, since both are advanced below.
    if (spark && spark->isHold())
        return;
    countDownTime += engine::Time::deltaTime() * countSpeedFactor;
    if (countDownTime > countDownDuration)
    {
        ChangeState(BombState::EXPLOSION);
        return;
    }
    // The share of the fuse burnt, from 0 to 1; the test avoids dividing by a zero duration.
    const float r = countDownDuration > 0.0f ? countDownTime / countDownDuration : 1.0f;
    if (lineNum > 0)
    {
        // With four pieces and 3 of 8 seconds burnt, r is 0.375 and k is 1: pieces 0 and 1 are
        // hidden and the spark sits at piece 1. At r = 1 the product is 4, so the minimum keeps k
        // at the last index, 3.
        const int k = std::min(lineNum - 1, static_cast<int>(std::floor(r * static_cast<float>(lineNum))));
        // Starts from 0 each time, so pieces skipped by a long frame are hidden too.
        for (int i = 0; i <= k; ++i)
            if (engine::SpriteRenderer* line = lineList[static_cast<std::size_t>(i)].Get())
                line->SetEnabled(false);
        if (spark && lineList[static_cast<std::size_t>(k)])
            spark->GetTransform().SetPosition(lineList[static_cast<std::size_t>(k)]->GetTransform().Position());
    }
    // Per rendered frame, so the blinking quickens as the fuse burns down.
    redBodyAlpha += (redBodyIncrese ? 1.0f : -1.0f) * r * 0.1f;
    // Reaching either end clamps the alpha and turns the direction round. At r = 0.5 the step is
    // 0.05, about 20 frames from clear to full red.
    if (redBodyAlpha > 1.0f)
    {
        redBodyAlpha = 1.0f;
        redBodyIncrese = false;
    }
    else if (redBodyAlpha < 0.0f)
    {
        redBodyAlpha = 0.0f;
        redBodyIncrese = true;
    }
    if (bombBody)
        bombBody->SetRedAlpha(redBodyAlpha);
}
