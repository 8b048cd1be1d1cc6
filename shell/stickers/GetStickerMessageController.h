#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
struct AudioClip;
}

// The short animated "you got a sticker" message. One message at a time: a new one cuts the showing one short
// and the cut one's callback is dropped.
class GetStickerMessageController : public engine::Behaviour
{
    ENGINE_TYPE(GetStickerMessageController, engine::Behaviour)
public:
    static constexpr const char* MESSAGE_OBJECT_NAME = "getstickermessage";
    static constexpr const char* SHOW_STATE = "getstickermessage_ShowMessage";
    static constexpr const char* ROUTINE_NAME = "MessageRoutine";

    engine::Ref<engine::GameObject> messageObj; // none: the scene object named "getstickermessage"
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::Animator> animator;

    void Setup();
    // `onComplete` runs once the message has played to its end and is hidden.
    void ShowMessage(std::function<void()> onComplete);
    void HideMessage();
    bool IsShowing() const { return _showing; }

private:
    engine::Routine MessageRoutine(std::function<void()> onComplete);
    bool HasEnded() const;

    bool _showing = false;
};
