#pragma once

#include "cards/Reversi/ReversiMofliState.h"
#include "cards/Reversi/ReversiState.h"
#include "cards/Reversi/ReversiStoneColor.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class ReversiMass;
class ReversiMofli;
class ReversiStone;

namespace engine
{
struct AudioClip;
}

// The reversi card: two children take turns dragging their stone onto the 4 x 4 board; the controller places or
// bounces it, flips the enclosed stones, passes the turn between the mascots and decides the game.
class ReversiMain : public engine::Behaviour
{
    ENGINE_TYPE(ReversiMain, engine::Behaviour)
public:
    static constexpr int SIZE = 4;
    static constexpr float PLACE_DISTANCE = 2.0f; // world units in x-y; a drop this far or farther bounces
    static constexpr float MISS_RETURN_SECONDS = 0.5f;
    static constexpr float COMPLETE_SECONDS = 5.0f; // the result shows this long before the restart is offered
    // Neighbour steps in the order the flips are collected.
    static constexpr std::array<std::pair<int, int>, 8> DIRECTIONS{
        {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

    // Indexed [x][y].
    using Board = std::array<std::array<engine::Ref<ReversiMass>, SIZE>, SIZE>;

    ReversiStoneColor _playerStoneColor = ReversiStoneColor::Black; // the player to move
    std::shared_ptr<engine::GameObject> _stonePrefab;
    engine::Ref<engine::GameObject> _blackStoneGeneratePoint;
    engine::Ref<engine::GameObject> _whiteStoneGeneratePoint;
    std::vector<engine::Ref<ReversiMass>> _masses;
    Board _borad;
    bool _isReversing = false; // a placement's flips are under way
    std::vector<engine::Ref<ReversiMass>> _flippableMasses;
    ReversiState _curState = ReversiState::Play;
    engine::Ref<ReversiStone> _curStone; // waiting to be placed
    engine::Ref<ReversiMofli> _blackMofli;
    engine::Ref<ReversiMofli> _whiteMofli;
    float elapsed = 0.0f; // seconds since the last ChangeState
    engine::Ref<engine::GameObject> _frontCollider;
    std::shared_ptr<engine::AudioClip> _reverseSE;
    std::shared_ptr<engine::AudioClip> _placedSE;
    std::shared_ptr<engine::AudioClip> _missPlacedSE;
    std::shared_ptr<engine::AudioClip> _fanfareSE;

    // The board rules read only the board they are given.
    static ReversiMass* GetNearestPlaceableMass(const Board& board, glm::vec3 position, ReversiStoneColor playerColor);
    // The opponent squares a stone of playerColor at [x, y] flips: runs in direction order, each outward.
    static std::vector<ReversiMass*> GetFlippableMasses(const Board& board, int x, int y,
                                                        ReversiStoneColor playerColor);
    static std::vector<ReversiMass*> GetPlaceableMasses(const Board& board, ReversiStoneColor playerColor);
    // The winner's squares; an equal count gives None and no squares.
    static std::vector<ReversiMass*> GetWinnerStoneMasses(const Board& board, ReversiStoneColor& winnerColor);
    static bool IsGameOver(const Board& board);
    bool IsGameOver() const { return IsGameOver(_borad); }

    void ReStart();
    void ChangeState(ReversiState next);
    void OnCompleteReverseStones();
    void ChangePlayer();
    void SkipPlayer();
    void GenerateDefStones();
    void GenerateStone();

protected:
    void Start() override;
    void Update() override;

private:
    ReversiStone* MakeStone() const;
    engine::GameObject* GeneratePoint(ReversiStoneColor color) const;
    void OnStoneReleased(ReversiStone& stone);
    void Place(ReversiStone& stone, ReversiMass& mass);
    void CheckReverseEnd();
    void EndGame();
    // Black's mascot first, then White's: the one whose colour moves plays, the other takes `other`.
    void ShowTurn(ReversiStoneColor mover, ReversiMofliState other) const;
    void SetFrontColliderActive(bool active);
};
