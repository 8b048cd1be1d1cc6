/*
 * Turns taps on the doll into rocking, a face and a sound, and counts them so that a quick burst
 * hands over to KoboshiMain. OnTouchBegan stops the old rocking, and Rock stores two amplitudes
 * and starts the easer. Update then reads the easer in each frame and derives the pose, the shift
 * and the tilt from it, or puts back face A and the upright pose once it is idle. Face changes go
 * out to the observers gathered in Start, and KoboshiMain calls ResetDefault to bring the doll
 * back after a run.
 */
#include "cards/Koboshi/KoboshiMofli.h"

#include "cards/Koboshi/IKoboshiFaceOnChangeState.h"
#include "cards/Koboshi/KoboshiMain.h"
#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/easer/Easer.h"
#include "touch/easer/EaserFloat.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(KoboshiMofli)

void KoboshiMofli::AudioClipLocalize::DescribeRecord(engine::RecordBuilder<AudioClipLocalize>& record)
{
    record.Field("clipJp", &AudioClipLocalize::clipJp)
        .Field("clipEn", &AudioClipLocalize::clipEn)
        .Field("clipCn", &AudioClipLocalize::clipCn);
}

const std::shared_ptr<engine::AudioClip>& KoboshiMofli::AudioClipLocalize::GetClip() const
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return clipJp;
    case LocalizeSystem::Language::Chinese:
        return clipCn;
    default:
        return clipEn;
    }
}

std::shared_ptr<engine::AudioClip> KoboshiMofli::AudioClipLocalize::Random(const std::vector<AudioClipLocalize>& list)
{
    if (list.empty())
        return nullptr;
    // The drawn entry may lack a clip for the current language, so callers test the result for
    // null even when the list is filled.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].GetClip();
}

void KoboshiMofli::Describe(engine::TypeBuilder<KoboshiMofli>& type)
{
    type.Field("angleEaseType", &KoboshiMofli::angleEaseType)
        .Field("easerFloat", &KoboshiMofli::easerFloat)
        .Field("activeObjectSelector", &KoboshiMofli::activeObjectSelector)
        .Field("fx", &KoboshiMofli::fx)
        .Field("clips", &KoboshiMofli::clips)
        .Operation("ResetDefault", &KoboshiMofli::ResetDefault)
        .Operation("ChangeFaceState", &KoboshiMofli::ChangeFaceState);
}

void KoboshiMofli::Awake()
{
    // Taken before any rocking moves the doll, since Update measures its shift from here and
    // ResetDefault returns to it.
    defPos = GetTransform().Position();
    if (!easerFloat)
        easerFloat = GetComponent<EaserFloat>();
    if (!activeObjectSelector)
        activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (clips.empty())
        engine::Log::Error(GetGameObject().Path() + ": KoboshiMofli has no clips; high taps stay silent");
}

// The faces are children of the doll and wake after it, so they are looked up once, on the first frame.
void KoboshiMofli::Start()
{
    koboshiMofliOnChangeStates.clear();
    for (IKoboshiFaceOnChangeState* observer : InterfaceHelper::FindObjects<IKoboshiFaceOnChangeState>())
        if (auto* component = dynamic_cast<engine::Component*>(observer))
            koboshiMofliOnChangeStates.emplace_back(component);
}

KoboshiMain* KoboshiMofli::Main()
{
    if (!main)
        main = engine::FindObjectOfType<KoboshiMain>();
    return main.Get();
}

void KoboshiMofli::ResetDefault()
{
    // A count left at 7 would make the next tap exceed VOLTAGE_FOR_RUN and start another run at
    // once.
    voltage = 0;
    SelectPose(0);
    if (EaserFloat* easer = easerFloat.Get())
        easer->value = 0.0f;
    engine::Transform& transform = GetTransform();
    transform.SetEulerAngles(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(RESET_SCALE));
    transform.SetPosition(defPos);
}

void KoboshiMofli::ChangeFaceState(KoboshiFaceState state)
{
    // Equal faces are not filtered out: Update passes A in each idle frame, so from the second
    // such frame on both fields hold A and the observers are still told.
    prevFaceState = curFaceState;
    curFaceState = state;
    for (const auto& ref : koboshiMofliOnChangeStates)
        if (auto* observer = dynamic_cast<IKoboshiFaceOnChangeState*>(ref.Get()))
            observer->OnChangeFaceState(curFaceState, prevFaceState);
}

// The easer's flag is cleared only when a run reaches its end, so a run stopped from outside clears it here.
void KoboshiMofli::StopRocking()
{
    EaserFloat* easer = easerFloat.Get();
    if (!easer)
        return;
    easer->StopAllRoutines();
    easer->isChanging = false;
    easer->value = 0.0f;
}

void KoboshiMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    ++voltage;
    // Each tap reopens the time window, so a burst may last longer than a second as long as no
    // single gap does.
    elapsedSecondsForVoltage = 0.0f;
    StopRocking();
    // Six taps rock the doll and the seventh runs (7 > 6). The rocking has already been stopped
    // above, so the easer is not left marked as changing while the figure runs.
    if (voltage > VOLTAGE_FOR_RUN)
    {
        ChangeFaceState(KoboshiFaceState::A);
        if (KoboshiMain* controller = Main())
            controller->ChangeState(KoboshiMainState::RUN);
        return;
    }
    const glm::vec3 at = VyxExtendMethod::GetWorldPosition(&eventData);
    Rock(at.x);
    // A tap exactly at VOICE_HEIGHT counts as high and speaks.
    if (at.y < VOICE_HEIGHT)
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayGeneralSE();
    }
    else
    {
        Voice(at);
    }
    // The draw covers the values 0 to 3, A to D, and may repeat the present face. It shows only
    // while the easer is changing, because Update goes back to A afterwards.
    ChangeFaceState(static_cast<KoboshiFaceState>(engine::Random::Range(0, FACE_COUNT)));
}

void KoboshiMofli::Rock(float x)
{
    if (EaserFloat* easer = easerFloat.Get())
        easer->EaseFloat(1.0f);
    // A tap at x = 3 is clamped to 2, giving a tilt of 24 degrees and a shift of -2; one at x = -1
    // gives -12 and 1. The opposite signs make the doll lean and slide the same way. The offset is
    // x as passed in, without subtracting defPos.
    const float c = std::clamp(x, -TAP_CLAMP, TAP_CLAMP);
    rotationAmp = c * ROTATION_AMP_COEF;
    movingAmp = -c * MOVING_AMP_COEF;
}

void KoboshiMofli::Voice(glm::vec3 at)
{
    if (fx)
    {
        engine::Transform& effect = engine::Instantiate(*fx).GetTransform();
        effect.SetPosition(at);
        // glm takes w first, so this is the identity rotation.
        effect.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    std::shared_ptr<engine::AudioClip> clip = AudioClipLocalize::Random(clips);
    if (!clip)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(clip, std::nullopt);
}

void KoboshiMofli::Update()
{
    if (voltage > 0)
    {
        elapsedSecondsForVoltage += engine::Time::deltaTime();
        if (elapsedSecondsForVoltage > VOLTAGE_TIME_LIMIT)
        {
            voltage = 0;
            elapsedSecondsForVoltage = 0.0f;
        }
    }
    engine::Transform& transform = GetTransform();
    const EaserFloat* easer = easerFloat.Get();
    if (easer && easer->isChanging)
    {
        // Cuts the easer's value into 20 steps: 0.5 gives pose 10, and 1.0 would give 20, so the
        // clamp holds it at 19, the last one.
        const int pose = static_cast<int>(std::floor(std::clamp(easer->value * POSE_COUNT, 0.0f, POSE_COUNT - 1.0f)));
        // Eased from the pose, not from the raw value, so tilt and shift jump in step with the
        // pictures: pose 10 feeds in 10/19, about 0.53, and pose 19 feeds in exactly 1.
        const float e = Easer::Ease(angleEaseType, 0.0f, 1.0f, pose / static_cast<float>(POSE_COUNT - 1));
        transform.SetPosition({defPos.x + e * movingAmp, defPos.y, defPos.z});
        transform.SetEulerAngles({0.0f, 0.0f, e * rotationAmp});
        SelectPose(pose);
        return;
    }
    ChangeFaceState(KoboshiFaceState::A);
    SelectPose(0);
    transform.SetEulerAngles(glm::vec3(0.0f));
}

void KoboshiMofli::SelectPose(int pose)
{
    ActiveObjectSelector* poses = activeObjectSelector.Get();
    // Update comes here in every frame, so a pose already showing is not selected again. A pose
    // beyond the end of the list leaves the last picture standing.
    if (poses && pose < static_cast<int>(poses->objArray.size()) && poses->CurObjIndex() != pose)
        poses->SelectObjectByIndex(pose);
}
