/*
 * Drives the mascot from a charge that BeatDrum raises and Update drains, picking a sequence by
 * how high it stands. A high enough charge starts a timed fever, during which hits don't count and
 * the charge stands still.
 */
#include "cards/Drums/DrumsMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(DrumsMain)

void DrumsMain::Describe(engine::TypeBuilder<DrumsMain>& type)
{
    type.Field("voltage", &DrumsMain::voltage)
        .Field("mofliSOC", &DrumsMain::mofliSOC)
        .Field("isFever", &DrumsMain::isFever)
        .Field("feverSE", &DrumsMain::feverSE)
        .Field("elapsedTime", &DrumsMain::elapsedTime)
        .Field("voltageOneShot", &DrumsMain::voltageOneShot)
        .Operation("BeatDrum", &DrumsMain::BeatDrum);
}

void DrumsMain::BeatDrum()
{
    if (!isFever)
        voltage += HIT_VOLTAGE;
}

void DrumsMain::Update()
{
    if (isFever)
    {
        elapsedTime += engine::Time::deltaTime();
        if (elapsedTime > FEVER_SECONDS)
        {
            isFever = false;
            Play("1");
            // Cleared with the fever, or the charge that started it would start another on the
            // next frame.
            voltage = 0;
        }
        return;
    }
    if (voltage > 0)
        --voltage;
    // Tested after the drain and from the highest limit down. Nine hits make 180 at most, so a
    // fever takes at least ten.
    if (voltage > FEVER_ABOVE)
    {
        Play("fever");
        elapsedTime = 0.0f;
        isFever = true;
        if (AudioManager* audio = AudioManager::Instance(); audio && feverSE)
            audio->PlaySE(feverSE);
    }
    else if (voltage > WILD_ABOVE)
        Play("3");
    else if (voltage > EXCITED_ABOVE)
        Play("2");
    else
        Play("1");
}

void DrumsMain::Play(const char* sequence)
{
    if (SequencialObjectController* soc = mofliSOC.Get())
        soc->PlaySequence(sequence);
}
