/*
 * Runs the tone arm as a switch for the music. Lifting it pauses the sound, and letting go starts
 * or stops play by the angle it is left at. IsPlaying is the shared result: RecordBig reads it
 * each frame to let the music run, and RecordMain reads it to start a newly set record at once.
 */
#include "cards/Record/RecordBar.h"

#include "cards/Record/RecordMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(RecordBar)

engine::Ref<RecordBar> RecordBar::Instance;

void RecordBar::Describe(engine::TypeBuilder<RecordBar>& type)
{
    type.Field("currentState", &RecordBar::currentState);
}

void RecordBar::Awake()
{
    VyxBehaviour::Awake();
    Instance = this;
}

void RecordBar::OnDestroy()
{
    if (Instance.Get() == this)
        Instance = nullptr;
}

void RecordBar::Start()
{
    activeObjectSelector = GetComponent<ActiveObjectSelector>();
    rbody = GetRigidbody2D();
    ChangeState(State::Down);
}

void RecordBar::ChangeState(State state)
{
    currentState = state;
    if (activeObjectSelector)
        activeObjectSelector->SelectObjectByIndex(static_cast<int>(state));
}

float RecordBar::Torque(bool playing, float degrees)
{
    // A spring toward the target angle: at 5 degrees it gives (20 - 5) * 500 = 7500 while playing
    // and (0 - 5) * 500 = -2500 otherwise.
    return ((playing ? PLAY_ANGLE : 0.0f) - degrees) * TORQUE_PER_DEGREE;
}

// Read in (-180, 180] rather than [0, 360): an arm that the solver pushes just below its lower limit would
// otherwise read about 360 and be driven hard into that limit.
float RecordBar::Angle() const
{
    float z = GetTransform().EulerAngles().z;
    if (z > 180.0f)
        z -= 360.0f;
    return z;
}

void RecordBar::Update()
{
    RecordMain* main = RecordMain::Instance.Get();
    // With no disc to play, the arm is drawn back to 0.
    if (!main || !main->CurrentRecordBig)
        IsPlaying = false;
    if (currentState != State::Down)
        return;
    if (engine::Rigidbody2D* body = rbody.Get())
        body->AddTorque(Torque(IsPlaying, Angle()));
}

void RecordBar::OnTouchBegan(engine::PointerEventData& eventData)
{
    ChangeState(State::Up);
    if (RecordMain* main = RecordMain::Instance.Get())
    {
        // The disc keeps turning under the lifted arm; only the sound pauses.
        main->SetPlay(true);
        main->PauseRecord();
    }
    IsPlaying = false;
    VyxBehaviour::OnTouchBegan(eventData);
}

void RecordBar::OnTouchEnd(engine::PointerEventData& eventData)
{
    ChangeState(State::Down);
    RecordMain* main = RecordMain::Instance.Get();
    // For a turn about z alone this component is the sine of half the angle: 10 degrees gives
    // about 0.087 and plays, 5 degrees gives about 0.044 and does not.
    if (GetTransform().Rotation().z > PLAY_QUATERNION_Z)
    {
        IsPlaying = true;
        if (main)
            main->PlayRecord();
    }
    else
    {
        IsPlaying = false;
        if (main)
            main->SetPlay(false);
    }
    VyxBehaviour::OnTouchEnd(eventData);
}
