/*
 * Turns presses on the sky into streamers and keeps the list of those alive. A press is converted
 * from screen to world position, and a random template is copied there, started with OnGenerate
 * and added to the back of the list. When the list is full, the front entry is destroyed to make
 * room. Update then removes entries whose streamer has left the picture or no longer exists.
 */
#include "cards/CarpStreamer/CarpStreamerManager.h"

#include "cards/CarpStreamer/CarpStreamer.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(CarpStreamerManager)

void CarpStreamerManager::Describe(engine::TypeBuilder<CarpStreamerManager>& type)
{
    type.Field("carpStreamerTemplates", &CarpStreamerManager::carpStreamerTemplates)
        .Field("generateSE", &CarpStreamerManager::generateSE)
        .Field("onAwakeVoiceSE", &CarpStreamerManager::onAwakeVoiceSE)
        .Operation("OnTouchBeganGenerateArea", &CarpStreamerManager::OnTouchBeganGenerateArea)
        .Operation("GenerateCarpStreamer", &CarpStreamerManager::GenerateCarpStreamer);
}

void CarpStreamerManager::Start()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(onAwakeVoiceSE);
}

void CarpStreamerManager::OnTouchBeganGenerateArea(engine::PointerEventData* eventData)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!eventData || !camera)
        return;
    GenerateCarpStreamer(camera->ScreenToWorldPoint(glm::vec3(eventData->position, SPAWN_DEPTH)));
}

void CarpStreamerManager::GenerateCarpStreamer(glm::vec3 pos)
{
    if (carpStreamerTemplates.empty())
    {
        engine::Log::Warning(GetGameObject().Path() + ": no streamer templates to make a streamer from");
        return;
    }
    // With 15 in the list the oldest goes first, so adding the new one brings it back to 15 and
    // never to 16.
    if (carpStreamers.size() >= MAX_STREAMERS)
    {
        // The reference is copied out before the erase, which would otherwise take away the only
        // hold on the object to destroy.
        const engine::Ref<CarpStreamer> oldest = carpStreamers.front();
        carpStreamers.erase(carpStreamers.begin());
        if (oldest)
            engine::Destroy(oldest->GetGameObject());
    }
    const int index = engine::Random::Range(0, static_cast<int>(carpStreamerTemplates.size()));
    const std::shared_ptr<engine::GameObject>& source = carpStreamerTemplates[static_cast<std::size_t>(index)];
    if (!source)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(generateSE);
    engine::GameObject& copy = engine::Instantiate(*source, &GetTransform());
    // Placed before OnGenerate, which reads this height as the middle of the bobbing.
    copy.GetTransform().SetPosition(pos);
    CarpStreamer* streamer = copy.GetComponent<CarpStreamer>();
    if (!streamer)
    {
        engine::Log::Error(GetGameObject().Path() + ": the streamer template " + source->Name() +
                           " has no CarpStreamer");
        // A copy without the component would never enter the list, so nothing would clear it away
        // later.
        engine::Destroy(copy);
        return;
    }
    streamer->OnGenerate();
    // Adding at the back keeps the list in order of age, which the removal from the front relies
    // on.
    carpStreamers.emplace_back(streamer);
}

void CarpStreamerManager::Update()
{
    // Walking from the back means an erase shifts only entries already visited. The test comes
    // before the decrement, so an empty list gives no pass and the unsigned index is not used
    // after wrapping.
    for (std::size_t i = carpStreamers.size(); i-- > 0;)
    {
        CarpStreamer* streamer = carpStreamers[i].Get();
        // Streamers destroyed elsewhere leave an empty reference, which would still count towards
        // the limit if it stayed.
        if (!streamer)
        {
            carpStreamers.erase(carpStreamers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else if (streamer->IsOut())
        {
            engine::Destroy(streamer->GetGameObject());
            carpStreamers.erase(carpStreamers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
