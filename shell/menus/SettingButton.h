#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"

#include <vector>

namespace engine
{
class Button;
class Image;
} // namespace engine

// One choice of the settings screen: drawn bright and locked while it is the chosen one, greyed and pressable
// otherwise.
class SettingButton : public engine::Behaviour
{
    ENGINE_TYPE(SettingButton, engine::Behaviour)
public:
    static constexpr engine::Color PICT_INACTIVE_COLOR{1.0f, 1.0f, 1.0f, 0.25f};

    engine::Color ActiveBaseColor{0.0f, 0.627451f, 0.9137255f, 1.0f};
    engine::Color NegativeLabelColor{0.75f, 0.75f, 0.75f, 1.0f};
    engine::Ref<engine::Button> curBtn;
    engine::Ref<engine::Image> btnBase;
    std::vector<engine::Ref<engine::Image>> btnLabel;
    std::vector<engine::Ref<engine::Image>> btnPict;
    bool isActive = false;

    void Activate(bool active);
};
