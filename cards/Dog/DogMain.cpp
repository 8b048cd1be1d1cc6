/*
 * Turns touches on the dog into a status, and the status together with the style into sequences
 * and sounds. Touch handlers go through ChangeStatus, which replays face, body and pee by way of
 * Poses, and the sounds share one handle. Angry pokes charge voltage, which Update drains by one a
 * frame; enough of them in quick succession flip the style and lock out further pokes for a while.
 */
#include "cards/Dog/DogMain.h"

#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(DogMain)

void DogMain::Describe(engine::TypeBuilder<DogMain>& type)
{
    type.Field("faceSOC", &DogMain::faceSOC)
        .Field("bodySOC", &DogMain::bodySOC)
        .Field("peeSOC", &DogMain::peeSOC)
        .Field("head", &DogMain::head)
        .Field("crySE", &DogMain::crySE)
        .Field("crySE_Robot", &DogMain::crySE_Robot)
        .Field("happySE", &DogMain::happySE)
        .Field("happySE_Robot", &DogMain::happySE_Robot)
        .Field("angrySE", &DogMain::angrySE)
        .Field("angrySE_Robot", &DogMain::angrySE_Robot)
        .Field("peeSE", &DogMain::peeSE)
        .Field("normalChangeSE", &DogMain::normalChangeSE)
        .Field("robotChangeSE", &DogMain::robotChangeSE)
        .Operation("OnTouchHappiness", &DogMain::OnTouchHappiness)
        .Operation("OnTouchHappinessPeeEnd", &DogMain::OnTouchHappinessPeeEnd)
        .Operation("OnTouchCry", &DogMain::OnTouchCry)
        .Operation("OnTouchCryEnd", &DogMain::OnTouchCryEnd)
        .Operation("OnTouchPee", &DogMain::OnTouchPee)
        .Operation("OnTouchPeeEnd", &DogMain::OnTouchPeeEnd)
        .Operation("OnTouchAngry", &DogMain::OnTouchAngry);
}

void DogMain::Start()
{
    // Sets the fields alone; this class plays no sequence before the first ChangeStatus.
    style = DogStyle::NORMAL;
    status = DogStatus::NORMAL;
}

void DogMain::Poses()
{
    // Face and body have a set of sequences for each style, while the pee sequences carry no
    // prefix.
    const std::string prefix = style == DogStyle::ROBOT ? "robot-" : "normal-";
    const char* face = "normal";
    const char* body = "normal";
    // Every status but PEE asks for "stop", so leaving PEE by any route also ends the pee
    // sequence.
    const char* pee = "stop";
    switch (status)
    {
    case DogStatus::CRY:
        face = "cry";
        break;
    case DogStatus::HAPPY:
        face = "happy";
        body = "happy";
        break;
    case DogStatus::PEE:
        body = "pee";
        pee = "play";
        break;
    case DogStatus::ANGRY:
        face = "angry";
        break;
    case DogStatus::NORMAL:
        break;
    }
    if (faceSOC)
        faceSOC->PlaySequence(prefix + face);
    if (bodySOC)
        bodySOC->PlaySequence(prefix + body);
    if (peeSOC)
        peeSOC->PlaySequence(pee);
}

void DogMain::ChangeStatus(DogStatus next)
{
    status = next;
    Poses();
}

void DogMain::Play(const std::shared_ptr<engine::AudioClip>& normal, const std::shared_ptr<engine::AudioClip>& robot)
{
    const auto& clip = style == DogStyle::ROBOT ? robot : normal;
    // A missing clip leaves the handle as it was.
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        handle = audio->PlayManageSE(clip, handle);
}

void DogMain::OnTouchHappiness()
{
    ChangeStatus(DogStatus::HAPPY);
    Play(happySE, happySE_Robot);
}

void DogMain::OnTouchHappinessPeeEnd()
{
    // If another touch has changed the status meanwhile, its pose must survive the end of this
    // one.
    if (status == DogStatus::HAPPY)
        ChangeStatus(DogStatus::NORMAL);
}

void DogMain::OnTouchCry()
{
    ChangeStatus(DogStatus::CRY);
    Play(crySE, crySE_Robot);
}

void DogMain::OnTouchCryEnd()
{
    if (status == DogStatus::CRY)
        ChangeStatus(DogStatus::NORMAL);
}

void DogMain::OnTouchPee()
{
    ChangeStatus(DogStatus::PEE);
    // Looped, so it needs the explicit stop in OnTouchPeeEnd.
    if (AudioManager* audio = AudioManager::Instance(); audio && peeSE)
        handle = audio->PlayManageSE(peeSE, handle, AudioPlayOption::Loop());
}

void DogMain::OnTouchPeeEnd()
{
    // Once another touch has taken over, the handle may belong to that touch's sound, which must
    // not be stopped here.
    if (status != DogStatus::PEE)
        return;
    ChangeStatus(DogStatus::NORMAL);
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(handle);
}

void DogMain::ChangeStyle()
{
    style = style == DogStyle::NORMAL ? DogStyle::ROBOT : DogStyle::NORMAL;
    // Comes after the flip, so that Poses already uses the new style's prefix.
    ChangeStatus(DogStatus::NORMAL);
    elapsedTime = -CHANGE_LOCK_SECONDS;
    // The style is already the new one here: turning into a robot plays normalChangeSE, turning
    // back robotChangeSE.
    const auto& clip = style == DogStyle::ROBOT ? normalChangeSE : robotChangeSE;
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        handle = audio->PlayManageSE(clip, handle);
}

void DogMain::OnTouchAngry()
{
    // Pokes during the lock neither charge voltage nor change the pose.
    if (elapsedTime < 0.0f)
        return;
    voltage += POKE_VOLTAGE;
    // Four pokes reach 100 at most, which is not enough. Five reach 125 less one per frame, so
    // they must fall within 24 frames.
    if (voltage > BOIL_OVER)
    {
        voltage = 0;
        ChangeStyle();
        if (head)
            head->ResetRot();
        // Leaves early so that the angry pose and sound don't replace those of the change.
        return;
    }
    if (head)
        head->RandomRot();
    ChangeStatus(DogStatus::ANGRY);
    Play(angrySE, angrySE_Robot);
}

void DogMain::Update()
{
    if (voltage > 0)
    {
        --voltage;
        // Anger lasts as long as the charge: a single poke from zero wears off after 25 frames,
        // unless another status has replaced it.
        if (voltage == 0 && status == DogStatus::ANGRY)
            ChangeStatus(DogStatus::NORMAL);
    }
    // Counts up from -2, and pokes work again once it reaches 0.
    if (elapsedTime < 0.0f)
        elapsedTime += engine::Time::deltaTime();
    // The key skips both the voltage and the lock, and starts the lock anew.
    if (engine::Input::GetKeyDown("space"))
        ChangeStyle();
}
