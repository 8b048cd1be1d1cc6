#pragma once

#include "engine/object/TypeFwd.h"

// What a safe-area controller fits into the screen's safe area: the canvases below it or every marked camera.
enum class SafeAreaMethodType
{
    CanvasBased = 0,
    CameraBased = 1,
};
ENGINE_ENUM_NAMES(SafeAreaMethodType, {SafeAreaMethodType::CanvasBased, "CanvasBased"},
                  {SafeAreaMethodType::CameraBased, "CameraBased"})
