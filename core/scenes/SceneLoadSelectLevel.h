#pragma once

#include "engine/object/Behaviour.h"

#include <functional>

// A button's way back to "Select", opening it at a given page.
class SceneLoadSelectLevel : public engine::Behaviour
{
    ENGINE_TYPE(SceneLoadSelectLevel, engine::Behaviour)
public:
    static constexpr const char* SELECT_LEVEL = "Select";

    // Where the page goes: the game manager points this at its currentPageIndex when it is made. Unset, the page
    // is not passed on.
    using PageIndexTarget = std::function<void(int)>;
    static void SetPageIndexTarget(PageIndexTarget target);

    int pageIndex = 1;

    void Load();

private:
    static inline PageIndexTarget pageIndexTarget;
};
