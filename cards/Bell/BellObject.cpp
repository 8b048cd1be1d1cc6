/*
 * Rings the bell on a tap or a hammer hit and turns the number of rings into events. The touch and
 * collision handlers raise bellAttakCount, and CountSecond compares it with the thresholds once a
 * second. While an event runs, Update stops that clock and polls the event's isPlaying flag, then
 * clears the count and returns the mascot to BASE. The hammer's flags are shared with this class,
 * which sets them on contact.
 */
#include "cards/Bell/BellObject.h"

#include "cards/Bell/BellEvent.h"
#include "cards/Bell/BellHammer.h"
#include "cards/Bell/BellMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <numeric>

ENGINE_DEFINE_TYPE(BellObject)

void BellObject::BellSound::DescribeRecord(engine::RecordBuilder<BellSound>& record)
{
    record.Field("weight", &BellSound::weight).Field("se", &BellSound::se);
}

void BellObject::Describe(engine::TypeBuilder<BellObject>& type)
{
    type.Field("hammer", &BellObject::hammer)
        .Field("bellAttackOkoruThreshold", &BellObject::bellAttackOkoruThreshold)
        .Field("bellAttakEventThreshold", &BellObject::bellAttakEventThreshold)
        .Field("bellEvents", &BellObject::bellEvents)
        .Field("okoruEvent", &BellObject::okoruEvent)
        .Field("bellSounds", &BellObject::bellSounds)
        .Operation("MofliOkoruDisable", &BellObject::MofliOkoruDisable);
}

namespace
{
BellMain* Main()
{
    return BellMain::Instance();
}
} // namespace

void BellObject::Start()
{
    weights.clear();
    for (const BellSound& sound : bellSounds)
        weights.push_back(sound.weight);
    if (okoruEvent)
        okoruEvent->GetGameObject().SetActive(false);
    for (const auto& event : bellEvents)
        if (event)
            event->GetGameObject().SetActive(false);
}

bool BellObject::RingLocked() const
{
    const BellEvent* event = curEvent.Get();
    return isPlayingBellEvent && event && !event->enableTouchBell;
}

int BellObject::PickBellSound() const
{
    if (bellSounds.empty())
        return -1;
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    // Without a positive total no draw is possible, so the first sound is used.
    if (weights.empty() || sum <= 0)
        return 0;
    // Weights 1 and 3 give a draw from 1 to 4: 1 picks entry 0, while 2 to 4 fail the first test,
    // drop to 1 to 3 and pick entry 1. An entry of weight 0 is passed over, as the draw is at
    // least 1.
    int a = engine::Random::Range(1, sum + 1);
    for (std::size_t i = 0; i < weights.size() && i < bellSounds.size(); ++i)
    {
        if (weights[i] >= a)
            return static_cast<int>(i);
        a -= weights[i];
    }
    return 0;
}

void BellObject::Ring()
{
    GetTransform().SetLocalScale(glm::vec3(RING_SCALE));
    const int pick = PickBellSound();
    if (AudioManager* audio = AudioManager::Instance(); audio && pick >= 0)
        audio->PlaySE(bellSounds[static_cast<std::size_t>(pick)].se);
}

void BellObject::OnTouchBegan(engine::PointerEventData&)
{
    if (RingLocked())
        return;
    Ring();
    ++bellAttakCount;
}

void BellObject::OnCollisionEnter2D(const engine::Collision2D&)
{
    if (RingLocked())
        return;
    BellHammer* striker = hammer.Get();
    // One swing counts once: further contacts are ignored for as long as isAttacked stays set.
    if (striker && striker->isAttacked)
        return;
    if (striker)
    {
        striker->isAttacked = true;
        striker->isStayBell = true;
    }
    ++bellAttakCount;
    Ring();
    if (BellMain* main = Main())
        main->ChangeMofli(BellMain::MofliType::ATTAK);
}

void BellObject::OnCollisionStay2D(const engine::Collision2D&)
{
    if (BellHammer* striker = hammer.Get())
        striker->isStayBell = true;
}

void BellObject::OnCollisionExit2D(const engine::Collision2D&)
{
    if (BellHammer* striker = hammer.Get())
        striker->isStayBell = false;
    // Restarting the wait measures the second from the latest contact, so an earlier hit cannot
    // end the pose too soon.
    StopRoutine(_poseRoutine);
    _poseRoutine = StartRoutine(PoseRoutine());
}

engine::Routine BellObject::PoseRoutine()
{
    co_await engine::WaitSeconds{POSE_SECONDS};
    BellMain* main = Main();
    // Another pose may have replaced ATTAK during the wait, and then it is left alone.
    if (main && main->curType == BellMain::MofliType::ATTAK)
    {
        const BellHammer* striker = hammer.Get();
        main->ChangeMofli(striker && striker->IsHeld() ? BellMain::MofliType::TOUCH : BellMain::MofliType::BASE);
    }
}

void BellObject::MofliOkoruDisable()
{
    isMofliOkoru = false;
}

void BellObject::Update()
{
    if (!isPlayingBellEvent)
    {
        CountSecond();
        return;
    }
    BellEvent* event = curEvent.Get();
    if (event && event->isPlaying)
        return;
    // Cleared before the pose change, because BellMain refuses poses while this flag is set and
    // the event disallows them. The count goes too, so rings made during the event do not trigger
    // the next one.
    isPlayingBellEvent = false;
    bellAttakCount = 0;
    if (BellMain* main = Main())
        main->ChangeMofli(BellMain::MofliType::BASE);
    if (event)
        event->GetGameObject().SetActive(false);
}

void BellObject::CountSecond()
{
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime < COUNT_SECONDS)
        return;
    // With thresholds 3 and 5, three rings in one second while calm start the angry event; while
    // angry, five are needed for a random event, and three or four are simply dropped.
    if (isMofliOkoru && bellAttakCount >= bellAttakEventThreshold)
    {
        isMofliOkoru = false;
        if (!bellEvents.empty())
            StartEvent(
                bellEvents[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bellEvents.size())))]
                    .Get());
    }
    else if (!isMofliOkoru && bellAttakCount >= bellAttackOkoruThreshold)
    {
        isMofliOkoru = true;
        StartEvent(okoruEvent.Get());
        Invoke("MofliOkoruDisable", OKORU_SECONDS);
    }
    bellAttakCount = 0;
    // Keeps the remainder, so a frame ending at 1.02 starts the next second at 0.02 and the clock
    // does not drift.
    elapsedTime -= COUNT_SECONDS;
}

void BellObject::StartEvent(BellEvent* event)
{
    if (!event || event->isPlaying)
        return;
    // Start switched the event's object off, so it is switched on before playing.
    // isPlayingBellEvent is set only after PlayEvent, which lets the event's own opening pose past
    // BellMain's lock.
    event->GetGameObject().SetActive(true);
    event->PlayEvent();
    curEvent = event;
    isPlayingBellEvent = true;
}
