/*
 * Holds the state of the record player that the other parts reach through Instance. SetRecord is
 * the centre: it clears the old record and disc, picks the new disc, loads its clip and resumes
 * play if the arm is already down on it. Playing has two sides that are switched separately:
 * SetPlay turns the disc, while PlayRecord and PauseRecord control the sound. Update keeps the
 * reflection and the volume in step.
 */
#include "cards/Record/RecordMain.h"

#include "cards/Record/Record.h"
#include "cards/Record/RecordBar.h"
#include "cards/Record/RecordBig.h"
#include "cards/Record/RecordSwitchElement.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(RecordMain)

engine::Ref<RecordMain> RecordMain::Instance;

void RecordMain::Describe(engine::TypeBuilder<RecordMain>& type)
{
    type.Field("CurrentSpeed", &RecordMain::CurrentSpeed)
        .Field("donut", &RecordMain::donut)
        .Field("reflection", &RecordMain::reflection)
        .Field("switchHead", &RecordMain::switchHead)
        .Field("defaultRecord", &RecordMain::defaultRecord)
        .Operation("PauseRecord", &RecordMain::PauseRecord)
        .Operation("PlayRecord", &RecordMain::PlayRecord)
        .Operation("SetPitch", &RecordMain::SetPitch);
}

float RecordMain::SpeedOf(RecordSpeed speed)
{
    const auto index = static_cast<std::size_t>(speed);
    // A value outside the table falls back to the middle speed; a negative one becomes a huge
    // index and is caught as well.
    return index < DefaltSpeed.size() ? DefaltSpeed[index] : DefaltSpeed[1];
}

void RecordMain::Awake()
{
    Instance = this;
}

void RecordMain::OnDestroy()
{
    // Cleared only by its owner, so a newer player that has already taken Instance keeps it.
    if (Instance.Get() == this)
        Instance = nullptr;
}

void RecordMain::Start()
{
    IsMatOff = false;
    CurrentSpeed = RecordSpeed::Middle;
    audioSource = GetComponent<engine::AudioSource>();
    // The default record lies on the turntable from the start.
    if (Record* record = defaultRecord.Get())
        record->ChangeState(Record::State::Set);
    // Comes after the audio source is fetched, since SetRecordClip would otherwise return without
    // loading the clip.
    SetRecord(defaultRecord.Get());
}

// Puts a record on the turntable, or takes the current one off when given null. It does not mark
// the new record as Set; callers do that with ChangeState beforehand.
void RecordMain::SetRecord(Record* record)
{
    if (Record* current = CurrentRecord.Get())
    {
        // A record pushed out by another goes back to the rack. With null it stays where it is,
        // because a finger may be lifting it.
        if (record)
            current->ForceResetRecord();
        current->ChangeState(Record::State::Release);
        CurrentRecord = nullptr;
    }
    // The old disc must stop and forget its rotation here, or it would keep turning and start its
    // next play with a false step.
    if (RecordBig* disc = CurrentRecordBig.Get())
    {
        disc->IsPlaying = false;
        disc->Reset();
        CurrentRecordBig = nullptr;
    }
    // On the bare platter the donut takes the place of a record's disc, while CurrentRecord stays
    // empty.
    if (IsMatOff && !record)
        CurrentRecordBig = donut;
    else
    {
        CurrentRecord = record;
        CurrentRecordBig = record ? record->GetBig() : nullptr;
    }
    const bool shine = CurrentRecord && CurrentRecordBig && CurrentRecordBig.Get() != donut.Get();
    ShowReflection(shine, false);
    SetRecordClip();
    RecordBar* bar = RecordBar::Instance.Get();
    if (CurrentRecordBig && bar && bar->IsPlaying)
    {
        SetPlay(true);
        PlayRecord();
    }
}

void RecordMain::SetPlay(bool play)
{
    RecordBig* disc = CurrentRecordBig.Get();
    if (!disc)
        return;
    // The speed is read when play starts, so a lever moved while no disc was present still takes
    // effect.
    disc->IsPlaying = play;
    if (play)
        disc->RotationSpeed = SpeedOf(CurrentSpeed);
}

void RecordMain::SetRecordSpeed(RecordSwitchElement& element)
{
    CurrentSpeed = element.GetSpeed();
    if (engine::GameObject* knob = switchHead.Get())
        knob->GetTransform().SetPosition(element.GetTransform().Position());
    // A disc already on the turntable changes speed at once, without a new SetPlay.
    if (RecordBig* disc = CurrentRecordBig.Get())
        disc->RotationSpeed = SpeedOf(CurrentSpeed);
}

void RecordMain::SetRecordClip()
{
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    RecordBig* disc = CurrentRecordBig.Get();
    if (!disc)
    {
        source->Stop();
        return;
    }
    if (source->IsPlaying())
        source->Stop();
    // A newly chosen disc begins at the start of its clip.
    source->clip = disc->GetAudioClip();
    source->SetTime(0.0f);
}

// A time at or past the clip's end wraps as well: the source would hold it at the end, where the music stops.
void RecordMain::OffsetAudioPosition(float offset)
{
    engine::AudioSource* source = audioSource.Get();
    if (!source || !source->clip)
        return;
    const float length = source->clip->Length();
    float t = source->Time() + offset;
    // With a 100 second clip at 0.5, an offset of -1.5 gives -1 and wraps to 99. One wrap is
    // enough as long as the offset is shorter than the clip.
    if (t < 0.0f)
        t += length;
    else if (t >= length)
        t -= length;
    source->SetTime(t);
}

void RecordMain::PauseRecord()
{
    if (engine::AudioSource* source = audioSource.Get())
        source->Pause();
}

void RecordMain::PlayRecord()
{
    if (engine::AudioSource* source = audioSource.Get(); source && !source->IsPlaying())
        source->Play();
}

bool RecordMain::IsPlaying() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying();
}

void RecordMain::SetPitch(float pitch)
{
    if (engine::AudioSource* source = audioSource.Get())
        source->pitch = pitch;
}

void RecordMain::ShowReflection(bool shown, bool playing)
{
    SequencialObjectController* shine = reflection.Get();
    if (!shine)
        return;
    // The object may be visible while its controller is disabled: a resting disc shows a still
    // reflection.
    shine->GetGameObject().SetActive(shown);
    shine->SetEnabled(shown && playing);
}

void RecordMain::Update()
{
    RecordBig* disc = CurrentRecordBig.Get();
    // The donut has no reflection, only the discs of records do.
    const bool shine = disc && disc != donut.Get();
    ShowReflection(shine, shine && disc->IsPlaying);
    if (shine && reflection)
        reflection->GetTransform().SetPosition(disc->GetTransform().Position());
    if (engine::AudioSource* source = audioSource.Get())
    {
        const AudioManager* audio = AudioManager::Instance();
        // Muting sets the volume and leaves the source running, so the music keeps its place.
        source->volume = audio && audio->Mute() ? 0.0f : 1.0f;
    }
}
