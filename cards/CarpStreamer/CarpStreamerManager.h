#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine
{
class PointerEventData;
struct AudioClip;
} // namespace engine

class CarpStreamer;

// The sky's controller: a press on the sky makes a streamer there, at most MAX_STREAMERS at once, and streamers that
// have swum out of the picture are cleared away.
class CarpStreamerManager : public engine::Behaviour
{
    ENGINE_TYPE(CarpStreamerManager, engine::Behaviour)
public:
    static constexpr std::size_t MAX_STREAMERS = 15;
    static constexpr float SPAWN_DEPTH = 10.0f; // from the camera: the plane z = 0 under the card camera

    std::vector<std::shared_ptr<engine::GameObject>> carpStreamerTemplates;
    std::shared_ptr<engine::AudioClip> generateSE;
    std::vector<engine::Ref<CarpStreamer>> carpStreamers; // oldest first
    std::shared_ptr<engine::AudioClip> onAwakeVoiceSE;

    void OnTouchBeganGenerateArea(engine::PointerEventData* eventData);
    void GenerateCarpStreamer(glm::vec3 pos);

protected:
    void Start() override;
    void Update() override;
};
