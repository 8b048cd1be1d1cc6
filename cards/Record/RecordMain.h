#pragma once

#include "cards/Record/RecordSpeed.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <array>

class Record;
class RecordBig;
class RecordSwitchElement;
class SequencialObjectController;

namespace engine
{
class AudioSource;
}

// The record player: which record lies on the turntable, which disc turns, at which speed, and the music that its
// own source plays.
class RecordMain : public engine::Behaviour
{
    ENGINE_TYPE(RecordMain, engine::Behaviour)
public:
    // The disc's turn per frame in degrees by speed; negative is clockwise.
    static constexpr std::array<float, 3> DefaltSpeed{-1.0f, -6.0f, -12.0f};
    static engine::Ref<RecordMain> Instance;

    engine::Ref<Record> CurrentRecord;
    engine::Ref<RecordBig> CurrentRecordBig;
    RecordSpeed CurrentSpeed = RecordSpeed::Middle;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<RecordBig> donut; // the disc that turns when the mat is off and no record is set
    engine::Ref<SequencialObjectController> reflection;
    engine::Ref<engine::GameObject> switchHead;
    engine::Ref<Record> defaultRecord;
    bool IsMatOff = false;

    static float SpeedOf(RecordSpeed speed);

    void SetRecord(Record* record);
    void SetPlay(bool play);
    void SetRecordSpeed(RecordSwitchElement& element);
    void SetRecordClip();
    void OffsetAudioPosition(float offset);
    void PauseRecord();
    void PlayRecord();
    bool IsPlaying() const;
    void SetPitch(float pitch);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowReflection(bool shown, bool playing);
};
