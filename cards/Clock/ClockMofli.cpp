/*
 * Picks the mascot's animation from the time the hands show, not the real time, so turning the
 * hands changes what it does. Every frame the shown time is turned into a sequence name, and the
 * sequence is started if another one is playing or the last has finished. The ghost also has a
 * sound, whose handle is kept so that it can be stopped when the shown time leaves the ghost's
 * half hour.
 */
#include "cards/Clock/ClockMofli.h"

#include "cards/Clock/ClockMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ClockMofli)

void ClockMofli::Describe(engine::TypeBuilder<ClockMofli>& type)
{
    type.Field("goast", &ClockMofli::goast);
}

namespace
{

constexpr const char* GHOST = "ghost";

bool IsGhostTime(int hour, int minute)
{
    // Must cover the same span as the GHOST slot in SequenceFor, 2:00 to 2:29, because this test
    // decides when the ghost's sound stops.
    return hour == 2 && minute < 30;
}

} // namespace

std::string ClockMofli::SequenceFor(int hour, int minute)
{
    // Minutes since midnight, tested against the end of each slot in rising order, so the first
    // match wins and the order matters. An end belongs to the next slot: 8:20 is 500, not below
    // 500, so it gives "eat" and not "pee".
    const int m = hour * 60 + minute;
    const auto at = [](int h, int min) { return h * 60 + min; };
    if (m < at(2, 0))
        return "sleep";
    if (m < at(2, 30))
        return GHOST;
    if (m < at(8, 0))
        return "sleep";
    if (m < at(8, 20))
        return "pee";
    if (m < at(9, 0))
        return "eat";
    if (m < at(12, 0))
        return "play";
    if (m < at(13, 0))
        return "eat";
    if (m < at(15, 0))
        return "jump";
    if (m < at(16, 0))
        return "oyatsu";
    if (m < at(17, 0))
        return "study";
    if (m < at(18, 0))
        return "tv";
    if (m < at(18, 30))
        return "shower";
    if (m < at(19, 30))
        return "eat";
    if (m < at(20, 0))
        return "brush";
    return "sleep";
}

void ClockMofli::Update()
{
    if (ClockMain* main = Main())
        PlayMofliSeq(main->GetClockTime());
}

void ClockMofli::PlayMofliSeq(std::pair<int, int> clockTime)
{
    const auto [hour, minute] = clockTime;
    const std::string name = SequenceFor(hour, minute);
    SequencialObjectController* sequences = Sequences();
    // Restarting a finished sequence under the same name is what makes it repeat for the whole
    // slot.
    if (sequences && (!sequences->isPlaying || sequences->seqObjName != name))
    {
        sequences->PlaySequence(name);
        if (name == GHOST)
            if (AudioManager* audio = AudioManager::Instance())
                goastHandle = audio->PlayManageSE(goast, goastHandle);
    }
    if (!IsGhostTime(hour, minute) && goastHandle)
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->StopManageSE(goastHandle);
        // Dropping the handle makes the stop happen once and not on every later frame.
        goastHandle.reset();
    }
}

SequencialObjectController* ClockMofli::Sequences()
{
    if (!_sequences)
    {
        // A controller on the mascot's own object is preferred over one found elsewhere in the
        // scene.
        _sequences.Reset(GetComponent<SequencialObjectController>());
        if (!_sequences)
            _sequences.Reset(engine::FindObjectOfType<SequencialObjectController>());
    }
    return _sequences.Get();
}

ClockMain* ClockMofli::Main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ClockMain>());
    return _main.Get();
}
