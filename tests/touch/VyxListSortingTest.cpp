/*
 * Checks how a controller keeps the sorting orders of a group of pieces packed and brings a
 * pressed piece to the front. Piece builds a touchable object with two renderers, PressAt taps the
 * one at a given x, and Orders reads the result back in the order the caller lists the pieces. The
 * controller sits on the parent, which stays inactive until its pieces and fields are ready, so
 * its first frame sees the finished setup.
 */
#include "touch/vyx/VyxListSorting.h"

#include "VyxTouchFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxListSortingController.h"

#include <vector>

namespace
{
class VyxListSortingTest : public VyxTouchFixture
{
protected:
    // A piece under `parent` at x with one renderer of the order, and a second renderer on a child.
    static engine::GameObject& Piece(engine::GameObject& parent, float x, int order)
    {
        // The parent and its second renderer get the same order, so Orders can tell whether a
        // change reached the whole piece. Pieces in one test need different x values, since
        // PressAt chooses by x.
        engine::GameObject& go = Touchable("piece" + std::to_string(order));
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.GetTransform().SetPosition({x, 0.0f, 0.0f});
        go.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
        engine::GameObject& shadow = engine::GameObject::Create("shadow");
        shadow.GetTransform().SetParent(&go.GetTransform(), false);
        shadow.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
        go.AddComponent<VyxListSorting>();
        return go;
    }

    // Returns one number per piece, taken from its first renderer, and checks on the way that the
    // last renderer agrees. The result follows the list passed in, not the sorting order.
    static std::vector<int> Orders(const std::vector<engine::GameObject*>& pieces)
    {
        std::vector<int> orders;
        for (const engine::GameObject* piece : pieces)
        {
            const auto renderers = piece->GetComponentsInChildren<engine::SpriteRenderer>();
            orders.push_back(renderers.front()->sortingOrder);
            EXPECT_EQ(renderers.back()->sortingOrder, renderers.front()->sortingOrder) << "the whole piece moves";
        }
        return orders;
    }

    // A complete tap in two frames, leaving no finger down to hold the piece or block the next
    // press.
    void PressAt(float x)
    {
        Touch(engine::TouchAction::Down, {x, 0.0f});
        Touch(engine::TouchAction::Up, {x, 0.0f});
    }
};
} // namespace

TEST_F(VyxListSortingTest, APressedPieceComesToTheFrontAndTheOthersStayPacked)
{
    engine::GameObject& root = engine::GameObject::Create("pieces");
    root.SetActive(false);
    VyxListSortingController& controller = root.AddComponent<VyxListSortingController>();
    // The starting orders 5, 2 and 9 rank as 1, 0 and 2. Packing removes the gaps but keeps who is
    // in front of whom.
    std::vector<engine::GameObject*> pieces{&Piece(root, -1.0f, 5), &Piece(root, 0.0f, 2), &Piece(root, 1.0f, 9)};
    root.SetActive(true);
    app->Frame();
    EXPECT_EQ(controller.sortingList.size(), 3u) << "found below the controller";
    EXPECT_EQ(Orders(pieces), (std::vector<int>{1, 0, 2})) << "packed from minOrder at the first frame";

    PressAt(0.0f);
    // The pressed middle piece goes to 3, above the other two, which keep 1 and 2.
    EXPECT_EQ(Orders(pieces), (std::vector<int>{1, 3, 2}));
    PressAt(-1.0f);
    // The left piece moves to 3 and the rest close up beneath it in their old sequence: the right
    // one drops from 2 to 1 and the middle one from 3 to 2.
    EXPECT_EQ(Orders(pieces), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(controller.MaxOrder(), 3);
}

TEST_F(VyxListSortingTest, AnAuthoredListAndMinOrderAreKeptAndLostPiecesDropOut)
{
    engine::GameObject& root = engine::GameObject::Create("pieces");
    root.SetActive(false);
    VyxListSortingController& controller = root.AddComponent<VyxListSortingController>();
    controller.minOrder = 10;
    engine::GameObject& a = Piece(root, -1.0f, 4);
    engine::GameObject& b = Piece(root, 0.0f, 1);
    engine::GameObject& outsider = Piece(root, 1.0f, 0);
    // Filled while the root is inactive. A list that already has entries is kept, so the third
    // piece is not added although it is under the same parent.
    controller.sortingList = {a.GetComponent<VyxListSorting>(), b.GetComponent<VyxListSorting>()};
    root.SetActive(true);
    app->Frame();
    // Orders 4 and 1 rank as second and first, which gives 11 and 10 when counting from minOrder;
    // the outsider keeps its 0.
    EXPECT_EQ(Orders({&a, &b, &outsider}), (std::vector<int>{11, 10, 0})) << "only the listed pieces";

    // The list still names this piece, so the later press has to cope with an entry whose object
    // is gone.
    engine::Destroy(b);
    app->Frame();
    PressAt(-1.0f);
    EXPECT_EQ(controller.sortingList.size(), 1u);
    EXPECT_EQ(Orders({&a}), (std::vector<int>{11}));
}

// Covers the two halves on their own: a piece with no controller above it keeps its order of 6
// when tapped, and a controller with no pieces reports minOrder as its highest order.
TEST_F(VyxListSortingTest, APieceWithoutControllerIgnoresPresses)
{
    engine::GameObject& root = engine::GameObject::Create("loose");
    engine::GameObject& piece = Piece(root, 0.0f, 6);
    app->Frame();
    PressAt(0.0f);
    EXPECT_EQ(Orders({&piece}), (std::vector<int>{6}));

    VyxListSortingController& empty = engine::GameObject::Create("empty").AddComponent<VyxListSortingController>();
    empty.minOrder = 4;
    app->Frame();
    EXPECT_EQ(empty.MaxOrder(), 4) << "minOrder without pieces";
}
