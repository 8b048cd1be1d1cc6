/*
 * Runs the cat as a state machine stepped by the physics clock. Strokes lead from NORMAL to GORO
 * and back after a time, and the tail switches between NORMAL and ANGRY. A fast enough upward
 * release leads to THROWN, then LANDING, then NORMAL once the body's own part reports that it has
 * landed. ChangeState swaps face and body looks and restarts the state's clock, and the sounds
 * share one handle, so a later stop or play acts on the latest sound.
 */
#include "cards/Neko/NekoBody.h"

#include "cards/Neko/NekoParts.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioPlayOption.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(NekoBody)

namespace
{
const std::string FACE_NYA = "nya";
const std::string FACE_SHA = "sha";

// A random clip, or null for an empty list; both callers then play nothing.
std::shared_ptr<engine::AudioClip> Pick(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    if (clips.empty())
        return nullptr;
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
} // namespace

void NekoBody::Describe(engine::TypeBuilder<NekoBody>& type)
{
    type.Field("state", &NekoBody::state)
        .Field("faceAOS", &NekoBody::faceAOS)
        .Field("drumSE", &NekoBody::drumSE)
        .Field("doraSE", &NekoBody::doraSE)
        .Field("nyaSE", &NekoBody::nyaSE)
        .Field("angrySE", &NekoBody::angrySE)
        .Field("angryFactor", &NekoBody::angryFactor)
        .Field("bodyAOS", &NekoBody::bodyAOS)
        .Operation("TouchGoro", &NekoBody::TouchGoro)
        .Operation("TouchTail", &NekoBody::TouchTail);
}

void NekoBody::Awake()
{
    if (nyaSE.empty())
        engine::Log::Error(GetGameObject().Path() + ": NekoBody has no nyaSE; strokes stay silent");
    if (angrySE.empty())
        engine::Log::Error(GetGameObject().Path() + ": NekoBody has no angrySE; an angry cat stays silent");
}

void NekoBody::Start()
{
    curPart = GetComponent<NekoParts>();
    rBody = GetComponent<engine::Rigidbody2D>();
    if (!bodyAOS)
        bodyAOS = GetComponent<ActiveObjectSelector>();
    // Filled once, so parts created later are not reached by the loops over this list.
    partsList.clear();
    for (NekoParts* part : engine::FindObjectsOfType<NekoParts>())
        partsList.emplace_back(part);
}

void NekoBody::ChangeState(NekoState nextState)
{
    // Asking for the current state changes nothing, not even its clock, which is why TouchGoro
    // resets the time itself.
    if (nextState == state)
        return;
    // Undone on the way out, so the angry look ends whichever state comes next, a throw included.
    if (state == NekoState::ANGRY)
    {
        if (ActiveObjectSelector* looks = bodyAOS.Get())
            looks->SelectObjectByIndex(BODY_NORMAL);
        SetPartsAngry(false);
    }
    state = nextState;
    ActiveObjectSelector* faces = faceAOS.Get();
    switch (state)
    {
    case NekoState::GORO:
        if (faces)
            faces->SelectObjectByName(FACE_NYA);
        break;
    case NekoState::ANGRY:
        if (faces)
            faces->SelectObjectByName(FACE_SHA);
        if (ActiveObjectSelector* looks = bodyAOS.Get())
            looks->SelectObjectByIndex(BODY_ANGRY);
        SetPartsAngry(true);
        break;
    // NORMAL, THROWN and LANDING all show the normal face.
    default:
        if (faces)
            faces->SelectObjectByIndex(FACE_NORMAL);
        break;
    }
    elapsedTime = 0.0f;
}

void NekoBody::SetPartsAngry(bool angry)
{
    for (const engine::Ref<NekoParts>& ref : partsList)
        if (NekoParts* part = ref.Get())
            part->isAngry = angry;
}

void NekoBody::Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !clip)
        return;
    // The old handle goes in and the new one is kept, so that StopManageSE can find the sound now
    // playing.
    handle = audio->PlayManageSE(clip, handle, loop ? AudioPlayOption::Loop() : AudioPlayOption::Default());
}

// A release throws only when no other finger still holds a part.
void NekoBody::CheckThrown()
{
    for (const engine::Ref<NekoParts>& ref : partsList)
        if (const NekoParts* part = ref.Get(); part && part->IsGrabbed())
            return;
    const engine::Rigidbody2D* torso = rBody.Get();
    if (!torso)
        return;
    const glm::vec2 velocity = torso->Velocity();
    engine::Log::Info("Thrown:(" + std::to_string(velocity.x) + ", " + std::to_string(velocity.y) + ")");
    if (velocity.y <= THROW_SPEED)
        return;
    ChangeState(NekoState::THROWN);
    // Left true from the last throw, it would skip the rise of this one.
    isFalling = false;
    Play(drumSE, true);
}

bool NekoBody::CheckNormalRot() const
{
    const engine::Rigidbody2D* torso = rBody.Get();
    if (!torso)
        return false;
    // Rotation can build up over many turns; the remainder brings it to between -180 and 180, so
    // 350 becomes -10 and 725 becomes 5.
    const float wrapped = std::remainder(torso->Rotation(), 360.0f);
    return std::abs(wrapped) < UPRIGHT_DEGREES;
}

void NekoBody::FixedUpdate()
{
    // Counts in every state, but only GORO and THROWN compare it with a limit.
    elapsedTime += engine::Time::physicsStep();
    switch (state)
    {
    case NekoState::THROWN:
        StepThrown();
        break;
    case NekoState::LANDING:
        StepLanding();
        break;
    case NekoState::GORO:
        if (elapsedTime > GORO_SECONDS)
        {
            ChangeState(NekoState::NORMAL);
            if (AudioManager* audio = AudioManager::Instance())
                audio->StopManageSE(handle);
        }
        break;
    case NekoState::NORMAL:
    case NekoState::ANGRY:
        break;
    }
}

// The solver turns a body at most a quarter turn a step, so the spin asked for here reads back capped.
void NekoBody::StepThrown()
{
    engine::Rigidbody2D* torso = rBody.Get();
    if (!torso)
        return;
    torso->SetAngularVelocity(torso->AngularVelocity() + SPIN_PER_STEP);
    if (!isFalling)
    {
        // While rising, each step takes RISE_BRAKE off the upward speed and changes the sideways
        // speed in proportion to the distance from x = 0. Once the speed drops below zero, neither
        // is applied again in this throw.
        const glm::vec2 velocity = torso->Velocity() + glm::vec2(torso->Position().x * PULL_TO_CENTRE, -RISE_BRAKE);
        torso->SetVelocity(velocity);
        if (velocity.y < 0.0f)
            isFalling = true;
        return;
    }
    // While falling, the spin goes on until the body is upright or AIR_SECONDS have passed. That
    // time counts from the throw, so a long rise uses it up too.
    if (!CheckNormalRot() && elapsedTime <= AIR_SECONDS)
        return;
    ChangeState(NekoState::LANDING);
    torso->SetAngularVelocity(0.0f);
    Play(doraSE, false);
}

void NekoBody::StepLanding()
{
    NekoParts* own = curPart.Get();
    if (own && own->CheckLand())
    {
        // Set directly, without ChangeState: entering LANDING has already put the normal face on,
        // and NORMAL does not use the clock.
        state = NekoState::NORMAL;
        if (engine::Rigidbody2D* torso = rBody.Get())
            torso->SetAngularVelocity(0.0f);
        own->GripDefPos();
        for (const engine::Ref<NekoParts>& ref : partsList)
            if (NekoParts* part = ref.Get())
                part->GripDefPos();
        return;
    }
    // Repeated on every step until the landing is reported.
    for (const engine::Ref<NekoParts>& ref : partsList)
        if (NekoParts* part = ref.Get())
            part->ForceDefPos();
}

void NekoBody::TouchGoro()
{
    // More strokes extend the state, since GORO ends only after GORO_SECONDS without one.
    if (state == NekoState::GORO)
    {
        elapsedTime = 0.0f;
        return;
    }
    // Strokes are ignored while the cat is angry, thrown or landing.
    if (state != NekoState::NORMAL)
        return;
    ChangeState(NekoState::GORO);
    AudioManager* audio = AudioManager::Instance();
    if (const auto clip = Pick(nyaSE); audio && clip)
        handle = audio->PlayManageSE(clip, handle);
}

// Each direction works from one state only. If an angry cat is thrown, letting go of the tail
// finds THROWN here and so does not stop the drum sound.
void NekoBody::TouchTail(bool active)
{
    if (active && state == NekoState::NORMAL)
    {
        ChangeState(NekoState::ANGRY);
        Play(Pick(angrySE), true);
        return;
    }
    if (!active && state == NekoState::ANGRY)
    {
        ChangeState(NekoState::NORMAL);
        if (AudioManager* audio = AudioManager::Instance())
            audio->StopManageSE(handle);
    }
}
