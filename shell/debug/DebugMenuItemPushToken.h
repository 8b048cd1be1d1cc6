#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine
{
class Text;
}

// Shows the push-message token kept in the device's preferences, with a button that copies it.
class DebugMenuItemPushToken : public engine::Behaviour
{
    ENGINE_TYPE(DebugMenuItemPushToken, engine::Behaviour)
public:
    static constexpr const char* TOKEN_KEY = "PushMessageToken";
    static constexpr const char* NO_TOKEN = "none";

    engine::Ref<engine::Text> tokenText;

    void OnCopyButtonClick();

protected:
    void OnEnable() override;
};
