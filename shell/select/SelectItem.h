#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class GameObject;
class Image;
} // namespace engine

class SelectMain;

// A card's icon in the selection menu; its object is named after the card's level. A press says the card's name,
// a tap opens the card. It takes no drags, so a swipe that starts on it pages the menu.
class SelectItem : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerClickHandler
{
    ENGINE_TYPE(SelectItem, engine::Behaviour)
public:
    engine::Ref<SelectMain> main;
    bool isNew = false;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> hyperSign; // may be none
    engine::Ref<engine::GameObject> newSign;   // may be none
    std::string title;                         // the base of the spoken-name clip; empty: a general sound

    void Setup();
    void PlayAudioTitle();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
