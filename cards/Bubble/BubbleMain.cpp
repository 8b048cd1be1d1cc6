/*
 * Drives the pose, the bubble at the wand and the bubbles already released. A touch copies the
 * prefab into bubbleObj; each frame Update then advances the pose, grows that bubble, counts loud
 * or quiet frames and moves the released ones. Letting go hands the bubble to bubbleList, where it
 * ages until removal, while holding too long bursts it instead. An empty bubbleObj tells the other
 * methods that there is nothing to grow, burst or release.
 */
#include "cards/Bubble/BubbleMain.h"

#include "cards/Bubble/Bubble.h"
#include "core/audio/AudioManager.h"
#include "core/audio/MicrophoneInput.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(BubbleMain)

void BubbleMain::Describe(engine::TypeBuilder<BubbleMain>& type)
{
    type.Field("currentState", &BubbleMain::currentState)
        .Field("activeObjectSelector", &BubbleMain::activeObjectSelector)
        .Field("bubblePrefab", &BubbleMain::bubblePrefab)
        .Field("bubbleRoot", &BubbleMain::bubbleRoot)
        .Field("microphoneInput", &BubbleMain::microphoneInput)
        .Field("makeBubbleClip", &BubbleMain::makeBubbleClip)
        .Field("blowClip", &BubbleMain::blowClip)
        .Field("isBlowing", &BubbleMain::isBlowing)
        .Field("blowingCounter", &BubbleMain::blowingCounter)
        .Field("volumeThreshold", &BubbleMain::volumeThreshold)
        .Field("elapsed", &BubbleMain::elapsed)
        .Field("bubbleScale", &BubbleMain::bubbleScale)
        .Field("indexCounter", &BubbleMain::indexCounter)
        .Operation("ChangeState", &BubbleMain::ChangeState);
}

void BubbleMain::Start()
{
    activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
    ChangeState(State::Normal);
    isBlowing = false;
    blowingCounter = 0;
}

void BubbleMain::ChangeState(State state)
{
    currentState = state;
    elapsed = 0.0f;
    if (ActiveObjectSelector* looks = activeObjectSelector.Get())
        looks->SelectObjectByIndex(static_cast<int>(state));
}

void BubbleMain::Update()
{
    const MicrophoneInput* microphone = microphoneInput.Get();
    const float loudness = microphone ? microphone->loudness : 0.0f;
    // The pose comes before the growth, so in the frame of the burst bubbleObj is already empty
    // and the burst bubble grows no further.
    UpdatePose();
    Grow();
    DetectBlowing(loudness);
    MoveBubbles(loudness);
}

void BubbleMain::UpdatePose()
{
    elapsed += engine::Time::deltaTime();
    // Both limits count from the start of their own pose, as ChangeState resets elapsed. A bubble
    // held from the touch on thus bursts after about 1.0 + 0.6 = 1.6 seconds.
    if (currentState == State::Blow && elapsed > BLOW_TIME)
        ChangeState(State::BlowHeaby);
    else if (currentState == State::BlowHeaby && elapsed > BLOW_HEABY_TIME)
    {
        ChangeState(State::Surprise);
        // The burst bubble stays under the wand tip; its look ends on an empty frame.
        if (engine::GameObject* blown = bubbleObj.Get())
        {
            crashed.Reset(blown->GetComponent<Bubble>());
            if (Bubble* bubble = crashed.Get())
                bubble->ChangeState(Bubble::State::CrashBig);
            // Keeps the release that follows from putting the burst bubble into bubbleList.
            bubbleObj.Reset(nullptr);
        }
    }
    else if (currentState == State::Surprise && elapsed > SURPRISE_TIME)
    {
        ChangeState(State::Normal);
        crashed.Reset(nullptr);
    }
}

void BubbleMain::Grow()
{
    engine::GameObject* blown = bubbleObj.Get();
    if (!blown)
        return;
    // Growth goes by frames, not seconds. Ten frames after the start at 0.1 the scale is 0.25 and
    // the offset 1.25 * 0.25 = 0.3125 to the left and up. Because the offset follows the scale,
    // the same spot of the bubble stays at the root.
    bubbleScale += GROWTH;
    engine::Transform& transform = blown->GetTransform();
    transform.SetLocalScale({bubbleScale, bubbleScale, 0.0f});
    transform.SetLocalPosition({-TIP_OFFSET * bubbleScale, TIP_OFFSET * bubbleScale, 0.0f});
}

void BubbleMain::DetectBlowing(float loudness)
{
    AudioManager* audio = AudioManager::Instance();
    if (!isBlowing)
    {
        // One frame that is not louder than the threshold starts the count again, so with
        // BLOW_FRAMES at 3 the fourth loud frame in a row starts the breath. A loudness equal to
        // the threshold breaks both this run and the quiet one below.
        blowingCounter = loudness > volumeThreshold ? blowingCounter + 1 : 0;
        if (blowingCounter > BLOW_FRAMES)
        {
            isBlowing = true;
            if (audio)
                blowHandle = audio->PlayManageSE(blowClip, blowHandle);
            blowingCounter = 0;
        }
        return;
    }
    blowingCounter = loudness < volumeThreshold ? blowingCounter + 1 : 0;
    if (blowingCounter > BLOW_FRAMES)
    {
        isBlowing = false;
        if (audio)
            audio->StopManageSE(blowHandle);
        blowingCounter = 0;
    }
}

void BubbleMain::MoveBubbles(float loudness)
{
    const float dt = engine::Time::deltaTime();
    for (const engine::Ref<Bubble>& entry : bubbleList)
    {
        Bubble* bubble = entry.Get();
        if (!bubble)
            continue;
        bubble->ElapsedTime += dt;
        if (bubble->ElapsedTime > LIFETIME)
        {
            // Only noted here, since erasing from bubbleList inside this loop would invalidate its
            // iterators.
            removeList.push_back(entry);
            continue;
        }
        if (bubble->CurrentState != Bubble::State::Normal)
        {
            // A burst bubble stands still while its crash look shows. It stays in the list and
            // keeps ageing, so the lifetime check above removes it too.
            bubble->SetVelocity(glm::vec2(0.0f));
            continue;
        }
        const glm::vec3 p = bubble->GetTransform().Position();
        const float index = static_cast<float>(bubble->Index);
        // Place and release number both shift the waves, so neighbouring bubbles do not move
        // alike. At the origin with index 0 the breath direction is (0, -1): a loudness of 0.2
        // becomes 0.06 and takes 50 * 0.06 * 0.06 = 0.18 from the upward speed.
        const float theta = 0.5f * p.x + 0.5f * p.y + index;
        const float genPhase = std::sin(p.x / 2.5f + 2.0f * p.y + index);
        bubble->ApplyForce(genPhase, std::sin(theta), -std::cos(theta), loudness * VOLUME_RATE);
    }
    for (const engine::Ref<Bubble>& entry : removeList)
    {
        std::erase(bubbleList, entry);
        if (Bubble* bubble = entry.Get())
            engine::Destroy(bubble->GetGameObject());
    }
    removeList.clear();
    // A bubble destroyed by anything else leaves no empty entry behind.
    std::erase_if(bubbleList, [](const engine::Ref<Bubble>& entry) { return !entry; });
}

void BubbleMain::OnTouchBegan(engine::PointerEventData& eventData)
{
    ChangeState(State::Blow);
    if (bubblePrefab && bubbleRoot)
    {
        engine::Transform& root = bubbleRoot->GetTransform();
        // Instantiate keeps the template's local placement under the parent: the copy is moved to the tip.
        engine::GameObject& copy = engine::Instantiate(*bubblePrefab, &root);
        copy.GetTransform().SetPosition(root.Position());
        copy.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        bubbleObj.Reset(&copy);
        bubbleScale = defaultScale;
        // Unseen until the next Grow, which sets the scale to 0.1 + 0.015 = 0.115 and moves the
        // copy to its offset.
        copy.GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (AudioManager* audio = AudioManager::Instance())
        makeBubbleHandle = audio->PlayManageSE(makeBubbleClip, makeBubbleHandle);
    VyxBehaviour::OnTouchBegan(eventData);
}

void BubbleMain::OnTouchEnd(engine::PointerEventData& eventData)
{
    // Surprise runs out its own time in UpdatePose, so lifting the finger after a burst does not
    // cut it short.
    if (currentState != State::Surprise)
        ChangeState(State::Normal);
    if (engine::GameObject* blown = bubbleObj.Get())
    {
        if (Bubble* bubble = blown->GetComponent<Bubble>())
        {
            // Numbered on release, so a bubble that burst at the wand uses up no number.
            bubble->Index = indexCounter++;
            bubbleList.emplace_back(bubble);
        }
        bubbleObj.Reset(nullptr);
        if (AudioManager* audio = AudioManager::Instance())
            audio->StopManageSE(makeBubbleHandle);
    }
    VyxBehaviour::OnTouchEnd(eventData);
}
