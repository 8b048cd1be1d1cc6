#pragma once

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/vec2.hpp>

#include <string>

// What the plain and the hyper box tests read back: sparks on screen, clips sounding, reports as the
// physics world gives them.
namespace sball_test
{

inline int Sparks()
{
    int count = 0;
    for (SequencialObjectController* player : engine::FindObjectsOfType<SequencialObjectController>())
        if (player->GetGameObject().Name() == "Spark(Clone)")
            ++count;
    return count;
}

inline std::size_t OneShots()
{
    return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
}

// The report that `own` receives from `incoming` meeting it at `speed` along x.
inline engine::Collision2D Report(engine::Collider2D& incoming, engine::Collider2D& own, float speed)
{
    engine::Collision2D c;
    c.collider = &incoming;
    c.otherCollider = &own;
    c.gameObject = &incoming.GetGameObject();
    c.relativeVelocity = glm::vec2(speed, 0.0f);
    c.contacts.push_back({glm::vec2(1.5f, -2.0f), glm::vec2(1.0f, 0.0f), 0.0f});
    return c;
}

} // namespace sball_test
