#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// Opens the link a button names in the system browser, logging it as a screen view first.
class OpenBrowser : public engine::Behaviour
{
    ENGINE_TYPE(OpenBrowser, engine::Behaviour)
public:
    static constexpr const char* SCREEN_PREFIX = "open:";

    void PlayBrowser(std::string url);

    // The screen view "open:" + url, when there is an analytics manager.
    static void LogOpen(const std::string& url);
};
