#pragma once

#include "engine/object/Behaviour.h"

#include <array>
#include <string>

// Asks whether to close the app; the scene data binds it to the scene's back-key handler.
class AndroidAppQuit : public engine::Behaviour
{
    ENGINE_TYPE(AndroidAppQuit, engine::Behaviour)
public:
    static inline const std::array<std::string, 3> TITLES{"かくにん", "Attention", "确认"};
    static inline const std::array<std::string, 3> MESSAGES{"アプリをとじますか？", "Do you want to close the app?",
                                                            "你想关闭申请吗?"};

    void ShowDialogAppQuit();
};
