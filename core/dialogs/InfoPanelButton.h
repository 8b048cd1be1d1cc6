#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>

class Instantiater;

// The info button of a screen: each press opens a new info panel made from its template.
class InfoPanelButton : public engine::Behaviour
{
    ENGINE_TYPE(InfoPanelButton, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> defaultButton;
    std::shared_ptr<engine::GameObject> defaultInfoPanel;
    engine::Ref<Instantiater> instantiater;

    void OnClicked();

protected:
    void Start() override;
};
