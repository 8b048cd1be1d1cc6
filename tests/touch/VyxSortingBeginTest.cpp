#include "touch/vyx/VyxSortingBegin.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

using VyxSortingBeginTest = VyxTouchFixture;

TEST_F(VyxSortingBeginTest, DrawsOnTheSetLayerWhilePressedThenRestoresTheOwnOne)
{
    engine::GameObject& go = Touchable("piece");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sortingLayerName = "Back";
    renderer.sortingOrder = 3;
    VyxSortingBegin& sorting = go.AddComponent<VyxSortingBegin>();
    sorting.layerName = "Front";
    sorting.orderInLayer = 50;
    app->Frame();
    // Changes after the first frame are not remembered: release goes back to what the renderer had at start.
    renderer.sortingOrder = 7;

    Press();
    EXPECT_EQ(renderer.sortingLayerName, "Front");
    EXPECT_EQ(renderer.sortingOrder, 50);
    Release();
    EXPECT_EQ(renderer.sortingLayerName, "Back");
    EXPECT_EQ(renderer.sortingOrder, 3);
}
