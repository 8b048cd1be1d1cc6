#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// Opens the store page of this platform; the review prompt calls it.
class OpenBrowserSwitch : public engine::Behaviour
{
    ENGINE_TYPE(OpenBrowserSwitch, engine::Behaviour)
public:
    std::string url_iOS;
    std::string url_Android;
    std::string url_Default;

    void PlayBrowser();
};
