/*
 * Turns the distance between the tray and the body into a rate that drives the needle, the face
 * and the weight sounds. While the content plays, Update computes the rate first, then the steps
 * that read it; LateUpdate passes state and rate to the animator. The eating handlers put a new
 * face in reserveState, which UpdateFaceState applies later. Too much mass and repeated taps both
 * end in BreakBody, which deactivates this object, and OnEnable resets the meal and the face when
 * it comes back.
 */
#include "cards/Hakari/VyxHakariBody.h"

#include "cards/Hakari/VyxHakariItem.h"
#include "cards/Hakari/VyxHakariTray.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/content/ContentManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(VyxHakariBody)

namespace
{

// The engine's float tolerance: practically exact.
bool NearZero(float value)
{
    // The scale is a millionth of the value itself, so it never exceeds a nonzero value: 0.001 is
    // not near zero. Only zero and the tiniest denormals pass.
    const float scale = 0.000001f * std::abs(value);
    return std::abs(value) < std::max(scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

void Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

void Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !clips.empty())
        audio->PlaySE(clips);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

void VyxHakariBody::Describe(engine::TypeBuilder<VyxHakariBody>& type)
{
    type.Field("sliderJoint", &VyxHakariBody::sliderJoint)
        .Field("springJoint", &VyxHakariBody::springJoint)
        .Field("pointer", &VyxHakariBody::pointer)
        .Field("faceAnimator", &VyxHakariBody::faceAnimator)
        .Field("geppuSeq", &VyxHakariBody::geppuSeq)
        .Field("eatMaxNum", &VyxHakariBody::eatMaxNum)
        .Field("breakObject", &VyxHakariBody::breakObject)
        .Field("breakTapCount", &VyxHakariBody::breakTapCount)
        .Field("gravityBreakMass", &VyxHakariBody::gravityBreakMass)
        .Field("openSE", &VyxHakariBody::openSE)
        .Field("eatSE", &VyxHakariBody::eatSE)
        .Field("geppuSE", &VyxHakariBody::geppuSE)
        .Field("iranSE", &VyxHakariBody::iranSE)
        .Field("tidimuSE", &VyxHakariBody::tidimuSE)
        .Field("rateSE", &VyxHakariBody::rateSE)
        .Field("breakSE", &VyxHakariBody::breakSE)
        .Field("breakVoice", &VyxHakariBody::breakVoice)
        .Field("eyeL", &VyxHakariBody::eyeL)
        .Field("eyeR", &VyxHakariBody::eyeR)
        .Operation("BreakBody", &VyxHakariBody::BreakBody)
        .Operation("CheckGravityBreak", &VyxHakariBody::CheckGravityBreak)
        .Operation("PlayStateVoice", &VyxHakariBody::PlayStateVoice);
}

void VyxHakariBody::OnEnable()
{
    eatCount = 0;
    faceState = FaceState::Normal;
    // Food falling through the mouth while the creature lay broken must not open it once rebuilt.
    reserveState = FaceState::None;
}

void VyxHakariBody::Start()
{
    if (ContentManager* manager = ContentManager::Instance())
        manager->PlayIn();
}

bool VyxHakariBody::Playing() const
{
    // Without a content manager the card counts as not playing, so neither the per-frame steps nor
    // taps do anything.
    const ContentManager* manager = ContentManager::Instance();
    return manager && manager->CurrentState() == ContentEntireState::Play;
}

void VyxHakariBody::Update()
{
    if (!Playing())
        return;
    UpdateRate();
    UpdateTidimu();
    UpdateFaceState();
}

void VyxHakariBody::LateUpdate()
{
    UpdateFaceAnimation();
}

void VyxHakariBody::UpdateRate()
{
    const engine::SpringJoint2D* spring = springJoint.Get();
    const engine::SliderJoint2D* slider = sliderJoint.Get();
    const engine::Rigidbody2D* connected = spring ? spring->ConnectedBody() : nullptr;
    if (!spring || !slider || !connected)
        return;
    const float rest = spring->Distance();
    const float lower = slider->Limits().min;
    // The difference is the divisor below, so equal lengths would divide by zero. The rate is held
    // at 0 and the error logged once, not every frame.
    if (NearZero(lower - rest))
    {
        if (!_rateWarned)
            engine::Log::Error(GetGameObject().Name() + ": the slider's lower limit " + std::to_string(lower) +
                               " equals the spring's distance; the tray cannot be weighed");
        _rateWarned = true;
        _rate = 0.0f;
    }
    else
    {
        const float d = glm::distance(glm::vec2(spring->GetTransform().Position()),
                                      glm::vec2(connected->GetTransform().Position()));
        // With a rest length of 2 and a lower limit of 1, a distance of 1.5 gives (1.5 - 2) / (1 -
        // 2) = 0.5. The result is not clamped: a stretched spring gives a negative rate.
        _rate = (d - rest) / (lower - rest);
        if (NearZero(_rate))
            _rate = 0.0f;
    }
    rateShow = _rate;
    if (engine::GameObject* needle = pointer.Get())
        needle->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, NEEDLE_DEGREES * _rate});
}

void VyxHakariBody::UpdateTidimu()
{
    // The flag makes the sound play once per crossing: a rise from 0.7 to 0.85 plays it, 0.9 stays
    // silent, and only a fall to 0.8 or below arms it again.
    if (_rate > TIDIMU_RATE && !tidimuFlag)
    {
        tidimuFlag = true;
        Play(tidimuSE);
    }
    else if (_rate <= TIDIMU_RATE)
        tidimuFlag = false;
}

void VyxHakariBody::UpdateFaceState()
{
    if (reserveState != FaceState::None && reserveState != faceState)
    {
        faceState = reserveState;
        reserveState = FaceState::None;
    }
    if (needGravityBreakCheck)
    {
        // Cleared before the check, so each request is answered once even when the check breaks
        // the body.
        needGravityBreakCheck = false;
        CheckGravityBreak();
    }
    // The separate eyes show only on a nearly unloaded scale: a rate of 0.02 keeps them, 0.03
    // hides them.
    const bool eyes = faceState == FaceState::Normal && _rate <= EYES_MAX_RATE;
    SetActive(eyeL, eyes);
    SetActive(eyeR, eyes);
}

void VyxHakariBody::UpdateFaceAnimation()
{
    engine::Animator* face = faceAnimator.Get();
    if (!face)
        return;
    const engine::AnimatorStateInfo info = face->GetCurrentAnimatorStateInfo(0);
    // Eating and Geppu end by themselves after one pass of their clip. The test reads the clip the
    // animator is in, not faceState, so a state set this frame is not cancelled before its clip
    // has begun.
    if ((info.IsName(FACE_EATING) || info.IsName(FACE_GEPPU)) && info.normalizedTime >= 1.0f)
        faceState = FaceState::Normal;
    face->SetInteger(FACE_PARAMETER, static_cast<int>(faceState));
    // Outside Normal, prevRate stays frozen. If it was 0.05 before a meal and the rate is 0.4
    // afterwards, the step sound plays on the return to Normal.
    if (faceState != FaceState::Normal)
        return;
    // The rate serves as the clip's normalized time, so the weight picks the pose: 0.5 shows the
    // middle of the clip.
    face->Play(FACE_NORMAL, 0, _rate);
    PlayRateStep();
    // Stored after PlayRateStep, which needs the old value to detect a crossing.
    prevRate = _rate;
}

void VyxHakariBody::PlayRateStep()
{
    // Searched from the heaviest step down, so a jump plays one sound only: from 0.05 to 0.6 the
    // steps 0.1, 0.3 and 0.5 are all crossed, and index 2 sounds. A falling rate matches none.
    for (int step = static_cast<int>(std::size(RATE_STEPS)) - 1; step >= 0; --step)
    {
        const float threshold = RATE_STEPS[step];
        if (_rate > threshold && prevRate < threshold)
        {
            if (static_cast<std::size_t>(step) < rateSE.size())
                Play(rateSE[static_cast<std::size_t>(step)]);
            return;
        }
    }
}

void VyxHakariBody::RestartFace()
{
    // Replays the current clip from its start. Passing the animator the same state number again
    // would not show a second bite or burp.
    if (engine::Animator* face = faceAnimator.Get())
        face->Play(face->GetCurrentAnimatorStateInfo(0).name, 0, 0.0f);
}

void VyxHakariBody::OnEnterEatArea(VyxHakariItem*)
{
    // The mouth opens only from Normal, so food passing by does not cut short a bite or a burp.
    if (faceState != FaceState::Normal)
        return;
    reserveState = FaceState::EatReady;
    Play(openSE);
}

void VyxHakariBody::OnExitEatArea(VyxHakariItem*)
{
    // If the creature is already eating or burping, the end of that clip brings it back to Normal
    // instead.
    if (faceState == FaceState::EatReady)
        reserveState = FaceState::Normal;
}

void VyxHakariBody::OnDropEatItem(VyxHakariItem* item)
{
    // With eatMaxNum at 5, the first five drops are eaten and the sixth brings a burp. A refused
    // item gets no PlayEatAction, and the count holds until a break or a new enable resets it.
    if (eatCount < eatMaxNum)
    {
        if (faceState == FaceState::Eating)
            RestartFace();
        else
            reserveState = FaceState::Eating;
        if (item)
            item->PlayEatAction();
        ++eatCount;
        Play(eatSE);
        return;
    }
    if (faceState == FaceState::Geppu)
        RestartFace();
    else
        reserveState = FaceState::Geppu;
    if (geppuSeq)
        geppuSeq->PlaySequence("play");
    // The first three refused drops play geppuSE and raise the count to 3; from the fourth on
    // iranSE plays, until BreakBody clears the count.
    if (geppuCount >= VOICED_GEPPU)
        Play(iranSE);
    else
    {
        Play(geppuSE);
        ++geppuCount;
    }
}

void VyxHakariBody::BreakBody()
{
    SetActive(breakObject, true);
    GetGameObject().SetActive(false);
    eatCount = 0;
    geppuCount = 0;
    // Played through the AudioManager, because this object is already inactive here.
    Play(breakSE);
    Play(breakVoice);
}

void VyxHakariBody::CheckGravityBreak()
{
    // The loop below dereferences each entry without a check, so lost and dying items have to go
    // first.
    std::erase_if(inGravityAreaItemList,
                  [](const engine::Ref<VyxHakariItem>& item) { return !item || item->IsDestroying(); });
    float mass = 0.0f;
    for (const auto& item : inGravityAreaItemList)
        if (!item->IsGrabbed())
            if (const engine::Rigidbody2D* body = item->GetRigidbody2D())
                mass += body->Mass();
    // At the default limit of 3, a mass of exactly 3 still holds.
    if (mass > gravityBreakMass)
        BreakBody();
}

void VyxHakariBody::AddInGravityList(VyxHakariItem* item)
{
    if (!item)
        return;
    // An item listed twice would have its mass counted twice.
    if (std::none_of(inGravityAreaItemList.begin(), inGravityAreaItemList.end(),
                     [item](const engine::Ref<VyxHakariItem>& listed) { return listed.Get() == item; }))
        inGravityAreaItemList.emplace_back(item);
}

void VyxHakariBody::RemoveInGravityList(VyxHakariItem* item)
{
    // Entries whose item no longer exists are dropped along the way.
    std::erase_if(inGravityAreaItemList,
                  [item](const engine::Ref<VyxHakariItem>& listed) { return !listed || listed.Get() == item; });
}

void VyxHakariBody::PlayStateVoice()
{
    Play(tidimuSE);
}

void VyxHakariBody::OnClick(engine::PointerEventData&)
{
    if (!Playing())
        return;
    // Counted before the push, because this tap may be the one that breaks the body.
    RepeatTapCheck();
    if (!GetGameObject().ActiveSelf())
        return; // broken apart, tray and all
    if (const engine::SpringJoint2D* spring = springJoint.Get())
        if (VyxHakariTray* tray = spring->GetComponent<VyxHakariTray>())
            tray->TrayAddForce({0.0f, TAP_IMPULSE});
}

void VyxHakariBody::RepeatTapCheck()
{
    const float now = static_cast<float>(engine::Time::time());
    // Each tap is measured against the one before, not the first: ten taps 0.4 seconds apart take
    // 3.6 seconds and still reach a breakTapCount of 10. A gap of 0.5 seconds or more starts again
    // at 1.
    if (now - lastTapTime < REPEAT_TAP_SECONDS)
    {
        ++repeatTapCount;
        if (repeatTapCount >= breakTapCount)
            BreakBody();
    }
    else
        repeatTapCount = 1;
    lastTapTime = now;
}
