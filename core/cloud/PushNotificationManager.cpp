/*
 * Keeps one notification holder alive across scenes. Awake looks up the instance, removes this
 * component if another one already holds the place, and otherwise runs Initialize.
 */
#include "core/cloud/PushNotificationManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(PushNotificationManager)

void PushNotificationManager::Describe(engine::TypeBuilder<PushNotificationManager>&) {}

PushNotificationManager* PushNotificationManager::Instance()
{
    if (PushNotificationManager* cached = instance.Get())
        return cached;
    PushNotificationManager* found = engine::FindObjectOfType<PushNotificationManager>();
    // A failed search leaves the cache empty, so the next call searches again.
    instance.Reset(found);
    return found;
}

void PushNotificationManager::Awake()
{
    if (Instance() != this)
    {
        engine::Destroy(*this);
        return;
    }
    Initialize();
}

void PushNotificationManager::Initialize()
{
    engine::GameObject& self = GetGameObject();
    // Persistence is requested for a root object alone; under a parent, this object is left to the
    // parent's lifetime.
    if (!self.Parent())
        engine::DontDestroyOnLoad(self);
}

void PushNotificationManager::SendLocalNofification(const engine::LocalDateTime&, std::string_view, std::string_view) {}
