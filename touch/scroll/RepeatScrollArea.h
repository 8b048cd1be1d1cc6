#pragma once

#include <string>

namespace engine
{
class GameObject;
}

// What a repeat scroller wraps against: the screen's edges in world units and the size of one tile.
class RepeatScrollArea
{
public:
    // For a scroller with the fields screenLeft, screenTop, screenRight, screenBottom, myWidth and myHeight: the
    // edges come from the main camera (`keepSet` keeps an edge the data set) and a tile size left 0 from the
    // sprite. Without a camera the edges given stay; a problem is warned under `who`.
    template <class Scroller>
    static void Take(Scroller& scroller, const std::string& who, bool keepSet)
    {
        TakeScreenEdges(scroller.GetGameObject(), who, keepSet, scroller.screenLeft, scroller.screenTop,
                        scroller.screenRight, scroller.screenBottom);
        TakeTileSize(scroller.GetGameObject(), who, scroller.myWidth, scroller.myHeight);
    }

private:
    static void TakeScreenEdges(const engine::GameObject& owner, const std::string& who, bool keepSet, float& left,
                                float& top, float& right, float& bottom);
    static void TakeTileSize(const engine::GameObject& owner, const std::string& who, float& width, float& height);
};
