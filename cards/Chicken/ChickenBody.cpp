/*
 * Turns the pace of tapping into the hen's excitement. Each tap adds to voltage and each frame
 * outside a fever takes one off, while BodyStep maps the value to a pose, a cluck or the start of
 * a fever. During a fever voltage stands still and BodyStep does nothing; a timer runs instead,
 * and every tap lays an egg and restarts it.
 */
#include "cards/Chicken/ChickenBody.h"

#include "cards/Chicken/ChickenEgg.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ChickenBody)

void ChickenBody::Describe(engine::TypeBuilder<ChickenBody>& type)
{
    type.Field("bodyList", &ChickenBody::bodyList)
        .Field("combList", &ChickenBody::combList)
        .Field("touchableComb", &ChickenBody::touchableComb)
        .Field("bodySOC", &ChickenBody::bodySOC)
        .Field("touchSE", &ChickenBody::touchSE)
        .Field("feverSE", &ChickenBody::feverSE)
        .Field("emitSE", &ChickenBody::emitSE)
        .Operation("TouchComb", &ChickenBody::TouchComb);
}

void ChickenBody::Start()
{
    eggOE = GetComponent<ObjectEmitter>();
}

void ChickenBody::Play(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

void ChickenBody::Cluck(bool touched, std::size_t index) const
{
    // BodyStep also runs every frame from Update, so without the touched test a cluck would sound
    // continuously.
    if (touched && index < touchSE.size())
        Play(touchSE[index]);
}

engine::GameObject* ChickenBody::LayEgg()
{
    engine::GameObject* egg = eggOE ? eggOE->Emit() : nullptr;
    Play(emitSE);
    return egg;
}

void ChickenBody::Update()
{
    if (isFever)
    {
        feverElapsedTime += engine::Time::deltaTime();
        if (feverElapsedTime > FEVER_SECONDS)
        {
            isFever = false;
            if (bodySOC)
                bodySOC->PlaySequence("1");
            // Must be cleared before the BodyStep below: a value left at 150 would start the next
            // fever in this same frame.
            voltage = 0;
        }
    }
    else if (voltage > 0)
        --voltage;
    BodyStep(false);
}

void ChickenBody::BodyStep(bool touched)
{
    if (isFever)
        return;
    const char* pose = "1";
    // Thresholds are strict: one tap from 0 gives 20 and stays at pose "1", and a second within
    // the next 19 frames passes 20 and shows "2".
    if (voltage > 140)
    {
        if (bodySOC)
            bodySOC->PlaySequence("fever");
        feverElapsedTime = 0.0f;
        isFever = true;
        Play(feverSE);
        LayEgg();
        // Keeps the pose call below from replacing the fever sequence just started.
        pose = nullptr;
    }
    else if (voltage > 100)
    {
        pose = "4";
        Cluck(touched, 2);
    }
    else if (voltage > 60)
    {
        pose = "3";
        Cluck(touched, 1);
    }
    else if (voltage > 20)
    {
        pose = "2";
        Cluck(touched, 0);
    }
    if (pose && bodySOC)
        bodySOC->PlaySequence(pose);
    if (engine::GameObject* comb = touchableComb.Get())
    {
        // An untouched comb is shown only while sequence "1" is current; once touched it is no
        // longer hidden here, whatever the pose.
        const bool calm = bodySOC && bodySOC->curSeqObj && bodySOC->curSeqObj->name == "1";
        if (calm)
            comb->SetActive(true);
        else if (!touchedComb)
            comb->SetActive(false);
    }
}

void ChickenBody::OnTouchBegan(engine::PointerEventData&)
{
    if (!isFever)
    {
        voltage += TAP_VOLTAGE;
        BodyStep(true);
        return;
    }
    // Eggs laid by taps in a fever hatch by themselves, unlike the one laid as it starts. Emit may
    // give no egg, hence the check.
    if (engine::GameObject* egg = LayEgg())
        if (auto* chickenEgg = egg->GetComponent<ChickenEgg>())
            chickenEgg->autoBreak = true;
    feverElapsedTime = 0.0f;
}

void ChickenBody::TouchComb()
{
    if (touchedComb)
        return;
    touchedComb = true;
    for (const auto& comb : combList)
        if (comb)
            comb->SetActive(false);
}
