#pragma once

#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Hands a drawing to the device's photo gallery.
class ScreenshotManager
{
public:
    static constexpr const char* ALBUM = "Zimbrel";
    static constexpr const char* EXTENSION = ".png";

    // Start it on a component: at the end of the frame it stores the PNG bytes as fileName + ".png" in the
    // album, and the callback, when given, later receives the path the gallery reports (empty on failure). A
    // routine stopped before the frame ends saves nothing.
    static engine::Routine SaveExisting(std::vector<std::uint8_t> bytes, std::string fileName,
                                        std::function<void(const std::string&)> callback = {});
};
