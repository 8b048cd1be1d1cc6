#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/platform/DeviceClock.h"

#include <string_view>

// The push-notification holder, kept across scenes; a second one removes itself.
class PushNotificationManager : public engine::Behaviour
{
    ENGINE_TYPE(PushNotificationManager, engine::Behaviour)
public:
    static PushNotificationManager* Instance();

    void Initialize();
    // This platform sends no local notifications.
    void SendLocalNofification(const engine::LocalDateTime& date, std::string_view label, std::string_view text);

protected:
    void Awake() override;

private:
    static inline engine::Ref<PushNotificationManager> instance;
};
