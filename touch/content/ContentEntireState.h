#pragma once

#include "engine/object/TypeFwd.h"

// The scene-wide lifecycle state of a card or menu.
enum class ContentEntireState
{
    None = 0,
    In = 1,
    Play = 2,
    Out = 3,
};

ENGINE_ENUM_NAMES(ContentEntireState, {ContentEntireState::None, "None"}, {ContentEntireState::In, "In"},
                  {ContentEntireState::Play, "Play"}, {ContentEntireState::Out, "Out"})
