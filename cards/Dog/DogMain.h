/*
 * Declares the dog's state and its touch handlers. Style and status are independent: the style
 * picks the set of sequences and clips, the status picks the pose within it. The handlers are
 * public and set the status, while the private helpers carry it to the sequence controllers and
 * the audio.
 */
#pragma once

#include "cards/Dog/DogHead.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>
#include <optional>
#include <string>

// The dog with its touch areas: happy, crying, peeing or angry while touched; anger from quick pokes turns it
// into a robot dog and back.
class DogMain : public engine::Behaviour
{
    ENGINE_TYPE(DogMain, engine::Behaviour)
public:
    // Outlasts the touches; ChangeStyle is what flips it during play.
    enum class DogStyle
    {
        NORMAL = 0,
        ROBOT = 1,
    };
    // One at a time: a new touch replaces the status of the one before, and an end handler clears
    // only its own.
    enum class DogStatus
    {
        NORMAL = 0,
        CRY = 1,
        HAPPY = 2,
        PEE = 3,
        ANGRY = 4,
    };
    // Added by each angry poke outside the lock, against a drain of one per rendered frame.
    static constexpr int POKE_VOLTAGE = 25;
    // Has to be exceeded, not just reached.
    static constexpr int BOIL_OVER = 100;
    static constexpr float CHANGE_LOCK_SECONDS = 2.0f;

    DogStyle style = DogStyle::NORMAL;
    DogStatus status = DogStatus::NORMAL;
    engine::Ref<SequencialObjectController> faceSOC;
    engine::Ref<SequencialObjectController> bodySOC;
    engine::Ref<SequencialObjectController> peeSOC;
    engine::Ref<DogHead> head;
    // Holds what the last managed sound returned; empty until one has played.
    std::optional<AudioHandle> handle;
    std::shared_ptr<engine::AudioClip> crySE;
    std::shared_ptr<engine::AudioClip> crySE_Robot;
    std::shared_ptr<engine::AudioClip> happySE;
    std::shared_ptr<engine::AudioClip> happySE_Robot;
    std::shared_ptr<engine::AudioClip> angrySE;
    std::shared_ptr<engine::AudioClip> angrySE_Robot;
    std::shared_ptr<engine::AudioClip> peeSE;
    std::shared_ptr<engine::AudioClip> normalChangeSE;
    std::shared_ptr<engine::AudioClip> robotChangeSE;
    // Stays at 0 or above, as Update drains it only while it is positive.
    int voltage = 0;
    float elapsedTime = 0.0f; // below 0 during the lock after a change

    void OnTouchHappiness();
    void OnTouchHappinessPeeEnd();
    void OnTouchCry();
    void OnTouchCryEnd();
    void OnTouchPee();
    void OnTouchPeeEnd();
    void OnTouchAngry();
    // Flips the style whatever the voltage, and leaves voltage and the head's tilt to the caller.
    void ChangeStyle();

protected:
    void Start() override;
    void Update() override;

private:
    void ChangeStatus(DogStatus next);
    void Poses();
    void Play(const std::shared_ptr<engine::AudioClip>& normal, const std::shared_ptr<engine::AudioClip>& robot);
};

// Placed after the class because the nested enums can't be named before it is defined.
ENGINE_ENUM_NAMES(DogMain::DogStyle, {DogMain::DogStyle::NORMAL, "NORMAL"}, {DogMain::DogStyle::ROBOT, "ROBOT"})
ENGINE_ENUM_NAMES(DogMain::DogStatus, {DogMain::DogStatus::NORMAL, "NORMAL"}, {DogMain::DogStatus::CRY, "CRY"},
                  {DogMain::DogStatus::HAPPY, "HAPPY"}, {DogMain::DogStatus::PEE, "PEE"},
                  {DogMain::DogStatus::ANGRY, "ANGRY"})
