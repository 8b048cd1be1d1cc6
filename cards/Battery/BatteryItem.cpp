/*
 * Runs one toy from arrival to removal. START passes to PLAY at once, PLAY waits until the holes
 * and the lid are filled, CLEAR runs the routine of the toy's kind every frame, and END counts
 * frames and then destroys the object. ChangeState does the work due once on entering a state;
 * BatteryMain calls it with END when the round is over. updateDur and updateDur2 are frame
 * counters shared by the routines, so what they count depends on the state and the kind of toy.
 */
#include "cards/Battery/BatteryItem.h"

#include "cards/Battery/BatteryHole.h"
#include "cards/Battery/BatteryMain.h"
#include "cards/Battery/BatteryPiece.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceClock.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(BatteryItem)

void BatteryItem::Describe(engine::TypeBuilder<BatteryItem>& type)
{
    type.Field("batteryItemType", &BatteryItem::batteryItemType)
        .Field("batteryHoleBase", &BatteryItem::batteryHoleBase)
        .Field("batteryHoles", &BatteryItem::batteryHoles)
        .Field("batteryHoleCover", &BatteryItem::batteryHoleCover)
        .Field("batteryCover", &BatteryItem::batteryCover)
        .Field("rcSE", &BatteryItem::rcSE)
        .Field("on_seq", &BatteryItem::on_seq)
        .Field("on_seq_index", &BatteryItem::on_seq_index)
        .Field("lightSE", &BatteryItem::lightSE)
        .Field("on", &BatteryItem::on)
        .Field("onFlag", &BatteryItem::onFlag)
        .Field("thermometerAlert", &BatteryItem::thermometerAlert)
        .Field("clockHand", &BatteryItem::clockHand)
        .Field("clockSE", &BatteryItem::clockSE)
        .Field("curState", &BatteryItem::curState)
        .Field("clockEaserRotates", &BatteryItem::clockEaserRotates)
        .Operation("PlayRCSE", &BatteryItem::PlayRCSE);
}

void BatteryItem::Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

// Looked up on demand, because BatteryItemInstancer calls MoveObject right after making the toy,
// when Start may not have run yet.
EaserMove* BatteryItem::Mover()
{
    if (!_easerMove)
        _easerMove = GetComponent<EaserMove>();
    return _easerMove.Get();
}

void BatteryItem::Start()
{
    // The lid stays hidden until BatteryMain enters COVER and shows it.
    if (BatteryPiece* lid = batteryCover.Get())
        lid->GetGameObject().SetActive(false);
    _main = engine::FindObjectOfType<BatteryMain>();
    Mover();
    // Filled only when none were set by hand. A missing hand still adds an empty entry, so index 0
    // stays the second hand, 1 the minute and 2 the hour.
    if (clockEaserRotates.empty())
        for (const auto& hand : clockHand)
            clockEaserRotates.emplace_back(hand ? hand->GetComponent<EaserRotate>() : nullptr);
}

void BatteryItem::MoveObject(glm::vec3 toPosition, EaserEase ease, float dur)
{
    EaserMove* move = Mover();
    if (!move)
        return;
    move->tgtPos = toPosition;
    move->duration = dur;
    move->_ease = ease;
    move->EaseMove();
}

void BatteryItem::PlayRCSE()
{
    Play(rcSE);
}

// Uses whole units, so the hour hand stands still within the hour. At 15:20:30 the angles are
// -180, -120 and -450, the last pointing the same way as -90.
glm::vec3 BatteryItem::ClockAngles()
{
    const engine::LocalDateTime now = engine::DeviceClock::Now();
    return {DEGREES_PER_SECOND * static_cast<float>(now.second), DEGREES_PER_MINUTE * static_cast<float>(now.minute),
            DEGREES_PER_HOUR * static_cast<float>(now.hour)};
}

// An empty reference counts as filled, and so do an empty list and a toy without a lid hole;
// otherwise such a toy could never leave PLAY.
bool BatteryItem::AllFitted() const
{
    const bool holes = std::all_of(batteryHoles.begin(), batteryHoles.end(),
                                   [](const engine::Ref<BatteryHole>& hole) { return !hole || hole->Fitting; });
    return holes && (!batteryHoleCover || batteryHoleCover->Fitting);
}

void BatteryItem::ChangeState(BatteryItemState state)
{
    // A repeated request does nothing, so the sounds and the sweep below start once per entry.
    if (state == curState)
        return;
    curState = state;
    if (state == BatteryItemState::END)
    {
        // The routines of CLEAR have been counting with this, so the count for leaving must start
        // afresh.
        updateDur = 0;
        return;
    }
    if (state != BatteryItemState::CLEAR)
        return;
    switch (batteryItemType)
    {
    case BatteryItemType::TIMER:
    {
        const glm::vec3 angles = ClockAngles();
        // At most three hands are driven, since the angles hold three components.
        for (std::size_t i = 0; i < clockEaserRotates.size() && i < 3; ++i)
            if (EaserRotate* rotate = clockEaserRotates[i].Get())
                rotate->EaseRotate(glm::vec3(0.0f, 0.0f, angles[static_cast<int>(i)]), SWEEP_SECONDS);
        break;
    }
    case BatteryItemType::THERMOMETER:
        Play(thermometerAlert);
        break;
    case BatteryItemType::LIGHT:
        Play(lightSE);
        break;
    // The car does nothing here: BatteryMain times its sound and calls PlayRCSE.
    case BatteryItemType::RC:
        break;
    }
}

void BatteryItem::Update()
{
    switch (curState)
    {
    case BatteryItemState::START:
        ChangeState(BatteryItemState::PLAY);
        break;
    case BatteryItemState::PLAY:
        if (AllFitted())
            ChangeState(BatteryItemState::CLEAR);
        break;
    case BatteryItemState::COVER:
        break;
    case BatteryItemState::CLEAR:
        if (batteryItemType == BatteryItemType::TIMER)
            UpdateClock();
        else if (batteryItemType == BatteryItemType::THERMOMETER)
            UpdateThermometer();
        else if (batteryItemType == BatteryItemType::LIGHT)
            UpdateLight();
        break;
    case BatteryItemState::END:
        if (++updateDur >= END_FRAMES)
            engine::Destroy(GetGameObject());
        break;
    }
}

void BatteryItem::UpdateClock()
{
    // The tick goes by frames, not by the device clock: one sound every 60 frames, during the
    // sweep as well.
    if (++updateDur >= TICK_FRAMES)
    {
        Play(clockSE);
        updateDur = 0;
    }
    const glm::vec3 angles = ClockAngles();
    // Time goes on while the hands sweep, so the second hand's target is moved along to let it
    // arrive at the present second.
    if (!clockEaserRotates.empty())
        if (EaserRotate* second = clockEaserRotates[0].Get())
            second->tgtRot.z = angles.x;
    const bool turning = std::any_of(clockEaserRotates.begin(), clockEaserRotates.end(),
                                     [](const engine::Ref<EaserRotate>& r) { return r && r->isRotating; });
    // The hands belong to their rotators until all have stopped; only then are the angles set
    // directly and the leaving count begun.
    if (turning)
        return;
    for (std::size_t i = 0; i < clockHand.size() && i < 3; ++i)
        if (engine::GameObject* hand = clockHand[i].Get())
            hand->GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angles[static_cast<int>(i)]));
    // After 120 frames of showing the time the clock ends the round itself. The card's EnterEnd
    // then passes END back to this toy.
    if (++updateDur2 >= CLOCK_LEAVE_FRAMES)
        if (BatteryMain* main = _main.Get())
            main->ChangeState(BatteryState::END);
}

void BatteryItem::UpdateThermometer()
{
    ++updateDur;
    updateDur2 += 2;
    // The flag is shown before it may flip below, so a flip is seen from the next frame on.
    if (engine::GameObject* indicator = on.Get())
        indicator->SetActive(onFlag);
    if (updateDur >= BLINK_FRAMES)
    {
        updateDur = 0;
        onFlag = !onFlag;
    }
    if (updateDur2 >= BEEP_COUNT)
    {
        Play(thermometerAlert);
        updateDur2 = 0;
    }
}

void BatteryItem::UpdateLight()
{
    for (const auto& object : on_seq)
        if (object)
            object->SetActive(false);
    if (on_seq.empty())
        return;
    // Each object is lit for 5 frames in turn: with three of them, counts 0 to 4 light the first,
    // 5 to 9 the second, 10 to 14 the third, and 15 starts again at 0.
    const auto index = static_cast<std::size_t>(on_seq_index / LIGHT_FRAMES);
    if (index < on_seq.size() && on_seq[index])
        on_seq[index]->SetActive(true);
    if (++on_seq_index >= LIGHT_FRAMES * static_cast<int>(on_seq.size()))
        on_seq_index = 0;
}
