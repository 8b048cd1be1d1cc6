#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

// The first scene of a launch: once the analytics check has reported it plays the intro video over the whole
// screen (a touch ends it) and then opens the top menu.
class SplashScreenMain : public engine::Behaviour
{
    ENGINE_TYPE(SplashScreenMain, engine::Behaviour)
public:
    static constexpr const char* VIDEO_FILE = "splash.mp4";
    static constexpr const char* NEXT_SCENE = "Top";

protected:
    void Start() override;

private:
    engine::Routine Run();
    engine::Routine PlayVideoAndGoOn();
};
