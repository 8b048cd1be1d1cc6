/*
 * Checks the rules of the board game on positions drawn as text: legal squares, flipped stones,
 * the nearest square to a point, the winner and the end of the game. The fixture turns a drawing
 * into a board of real scene objects, the static rule functions read that board, and the squares
 * they return are compared as coordinates. The order of the results is part of what is checked,
 * since it also settles ties. One last test runs the card object itself on such a board without a
 * stone template.
 */
#include "cards/Reversi/ReversiMain.h"
#include "cards/Reversi/ReversiMass.h"
#include "cards/Reversi/ReversiStone.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Square = std::pair<int, int>;
constexpr float SPACING = 1.5f;

// A board drawn row by row (y = 0 first, x across): 'B' black, 'W' white, 'N' a stone of colour None, '.' empty.
// Square [x, y] lies at (1.5 x, -1.5 y).
class Rules : public ::testing::Test
{
protected:
    // The scene must exist before a test creates objects, so it is made here and given one frame.
    void SetUp() override
    {
        app.CreateScene("Rules");
        app.Frame();
    }

    // Expects at least SIZE rows of SIZE characters; a shorter drawing would be read past its end.
    // The drawing is indexed [y][x] but the board [x][y], so swapping the two would mirror the
    // position along its diagonal.
    ReversiMain::Board Make(const std::vector<std::string>& rows)
    {
        ReversiMain::Board board;
        for (int y = 0; y < ReversiMain::SIZE; ++y)
            for (int x = 0; x < ReversiMain::SIZE; ++x)
            {
                engine::GameObject& object = engine::GameObject::Create("Mass");
                object.GetTransform().SetPosition(Position(x, y));
                auto& mass = object.AddComponent<ReversiMass>();
                mass.x = x;
                mass.y = y;
                // Empty squares get a mass too, so the rules find one at every place on the board.
                board[x][y].Reset(&mass);
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (c == '.')
                    continue;
                auto& stone = engine::GameObject::Create("Stone").AddComponent<ReversiStone>();
                // A letter other than B or W also makes a stone of colour None, so a typing slip
                // in a drawing goes unnoticed.
                stone._stoneColor = c == 'B'   ? ReversiStoneColor::Black
                                    : c == 'W' ? ReversiStoneColor::White
                                               : ReversiStoneColor::None;
                mass.SetStone(&stone);
            }
        return board;
    }
    static glm::vec3 Position(int x, int y) { return {SPACING * x, -SPACING * y, 0.0f}; }
    // Keeps the order of the list, so comparing the result checks the order as well. The entries
    // must not be null.
    static std::vector<Square> Squares(const std::vector<ReversiMass*>& masses)
    {
        std::vector<Square> out;
        for (const ReversiMass* mass : masses)
            out.emplace_back(mass->x, mass->y);
        return out;
    }

    engine::Application app;
    // White holds (1, 1) and (2, 2), black holds (2, 1) and (1, 2).
    const std::vector<std::string> START = {"....", ".WB.", ".BW.", "...."};
};

} // namespace

TEST_F(Rules, TheStartBoardOffersEachColourFourSquaresInVisitOrderEachFlippingOne)
{
    const ReversiMain::Board board = Make(START);
    struct Case
    {
        ReversiStoneColor color;
        std::vector<Square> legal;
        std::vector<Square> flips; // of each legal square in turn
    };
    // Squares are visited row by row, x running fastest. Black at (1, 0) looks down over white (1,
    // 1) to its own stone at (1, 2), so it flips (1, 1) and nothing else.
    const Case cases[] = {
        {ReversiStoneColor::Black, {{1, 0}, {0, 1}, {3, 2}, {2, 3}}, {{1, 1}, {1, 1}, {2, 2}, {2, 2}}},
        {ReversiStoneColor::White, {{2, 0}, {3, 1}, {0, 2}, {1, 3}}, {{2, 1}, {2, 1}, {1, 2}, {1, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.color));
        EXPECT_EQ(Squares(ReversiMain::GetPlaceableMasses(board, c.color)), c.legal);
        for (std::size_t i = 0; i < c.legal.size(); ++i)
            EXPECT_EQ(Squares(ReversiMain::GetFlippableMasses(board, c.legal[i].first, c.legal[i].second, c.color)),
                      std::vector<Square>{c.flips[i]});
    }
}

TEST_F(Rules, FlipsAreRunsClosedByAnOwnStoneInDirectionOrderEachOutward)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        Square at;
        std::vector<Square> flips;
    };
    // In the last case the stone goes to (3, 3). Up-left takes (2, 2) and (1, 1) as far as black
    // (0, 0), up takes (3, 2) and (3, 1) as far as (3, 0), and left takes (2, 3) as far as (1, 3).
    // Up-left comes before up, and up before left.
    const Case cases[] = {
        {"an occupied square", START, {1, 1}, {}},
        {"a stone of colour None is no stone", {"NWB.", "....", "....", "...."}, {0, 0}, {{1, 0}}},
        {"a run reaching the edge", {".WWW", "....", "....", "...."}, {0, 0}, {}},
        {"the same run closed", {".WWB", "....", "....", "...."}, {0, 0}, {{1, 0}, {2, 0}}},
        {"a gap ends the run", {".W.B", "....", "....", "...."}, {0, 0}, {}},
        {"three directions", {"B..B", ".W.W", "..WW", ".BW."}, {3, 3}, {{2, 2}, {1, 1}, {3, 2}, {3, 1}, {2, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReversiMain::Board board = Make(c.rows);
        EXPECT_EQ(Squares(ReversiMain::GetFlippableMasses(board, c.at.first, c.at.second, ReversiStoneColor::Black)),
                  c.flips);
    }
}

TEST_F(Rules, OnlyTheNearestSquareCountsAndATieGoesToTheFirstVisited)
{
    const ReversiMain::Board board = Make(START);
    // This is x = 2.25, exactly 0.75 from both squares. These values are exact in float, so the
    // tie is a true one.
    const glm::vec3 between10And20 = (Position(1, 0) + Position(2, 0)) * 0.5f;
    // 0.76 below (1, 0) is 0.74 from (1, 1), which is occupied.
    const glm::vec3 nearerTo11 = Position(1, 0) + glm::vec3(0.0f, -0.76f, 0.0f);
    struct Case
    {
        const char* what;
        glm::vec3 at;
        ReversiStoneColor color;
        const ReversiMass* expected;
    };
    // The nearest square is chosen first and tested for legality afterwards. White gets null at
    // the tie because (1, 0) wins it, even though (2, 0) would be legal for white. Distance has no
    // limit: a point 20 above the board still gives (1, 0).
    const Case cases[] = {
        {"on a legal square", Position(3, 2), ReversiStoneColor::Black, board[3][2].Get()},
        {"tie of two legal-for-black squares", between10And20, ReversiStoneColor::Black, board[1][0].Get()},
        {"tie won by the square white cannot take", between10And20, ReversiStoneColor::White, nullptr},
        {"occupied square nearest, legal one just farther", nearerTo11, ReversiStoneColor::Black, nullptr},
        {"far off the board, nearest corner illegal", {-20.0f, 20.0f, 0.0f}, ReversiStoneColor::Black, nullptr},
        {"far off the board, nearest square legal", {1.5f, 20.0f, 0.0f}, ReversiStoneColor::Black, board[1][0].Get()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReversiMain::GetNearestPlaceableMass(board, c.at, c.color), c.expected);
    }
}

TEST_F(Rules, TheWinnerHasMoreStonesAndAnEqualCountIsADraw)
{
    struct Case
    {
        std::vector<std::string> rows;
        ReversiStoneColor winner;
        std::vector<Square> squares;
    };
    // The list holds the winner's stones in visit order and is empty on a draw. The third board
    // has eight stones of each colour; in the fourth the single stone has colour None and counts
    // for neither side.
    const Case cases[] = {
        {{"BBW.", "....", "....", "...B"}, ReversiStoneColor::Black, {{0, 0}, {1, 0}, {3, 3}}},
        {{"W...", "B...", ".W..", "...."}, ReversiStoneColor::White, {{0, 0}, {1, 2}}},
        {{"BWBW", "WBWB", "BWBW", "WBWB"}, ReversiStoneColor::None, {}},
        {{"....", ".N..", "....", "...."}, ReversiStoneColor::None, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows[0] + c.rows[1]);
        const ReversiMain::Board board = Make(c.rows);
        // Set to a colour beforehand, so the draw cases show that the function writes None itself.
        ReversiStoneColor winner = ReversiStoneColor::Black;
        EXPECT_EQ(Squares(ReversiMain::GetWinnerStoneMasses(board, winner)), c.squares);
        EXPECT_EQ(winner, c.winner);
    }
}

TEST_F(Rules, TheGameIsOverWhenNeitherColourCanMove)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        bool over;
    };
    // In "B.W." no line of one colour is closed by the other, so neither side can move. In "BWW."
    // black can play (3, 0) and flip two; white has no move, but that alone does not end the game.
    const Case cases[] = {
        {"the start", START, false},
        {"a full board", {"BWBW", "WBWB", "BBBB", "WWWW"}, true},
        {"one colour left", {"BB..", "B...", "....", "...."}, true},
        {"blocked with empty squares", {"B.W.", "....", "....", "...."}, true},
        {"only black can move", {"BWW.", "....", "....", "...."}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReversiMain::IsGameOver(Make(c.rows)), c.over);
    }
}

TEST_F(Rules, ACardWithoutAStoneTemplateWarnsAndMakesNoStone)
{
    engine::CaptureLog log;
    const ReversiMain::Board board = Make(START);
    auto& main = engine::GameObject::Create("Card").AddComponent<ReversiMain>();
    // The board and the flat list of masses are filled by hand and must refer to the same squares.
    main._borad = board;
    for (const auto& column : board)
        main._masses.insert(main._masses.end(), column.begin(), column.end());
    main.GenerateStone();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no stone template"));
    EXPECT_EQ(main._curStone.Get(), nullptr);
    // Having no template is a warning and not an error, and the current stone simply stays empty.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    main.ReStart(); // the old stones go even though no new ones can be made
    // The stone is looked up after a frame has passed, which gives the removal time to finish.
    // Square (1, 1) held a white stone at the start, so an empty one proves that the board was
    // cleared.
    app.Frame();
    EXPECT_EQ(board[1][1]->Stone(), nullptr);
    EXPECT_EQ(main._curState, ReversiState::Play);
}
