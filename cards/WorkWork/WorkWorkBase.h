#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class ActiveObjectSelector;
class WorkWorkMain;
class WorkWorkPiece;

// One picture of the sliding puzzle: a grid of pieces with one gap. Object 0 of its selector is the playing view
// holding the pieces, object 1 the picture view with the sequences "default" and "clear".
class WorkWorkBase : public VyxBehaviour
{
    ENGINE_TYPE(WorkWorkBase, VyxBehaviour)
public:
    static constexpr int MIN_SLIDES = 1;
    static constexpr int MAX_SLIDES = 6; // exclusive
    static constexpr const char* DEFAULT_SEQUENCE = "default";
    static constexpr const char* CLEAR_SEQUENCE = "clear";

    std::vector<engine::Ref<WorkWorkPiece>> Piece; // the gap included; its order is the search order
    bool IsClear = false;
    bool IsGamePlaying = false;
    int Width = 3;
    int Height = 2;
    std::shared_ptr<engine::AudioClip> ClearSE;
    bool IsFirstGame = true; // home positions are taken from the authored, solved layout at the first game

    ActiveObjectSelector* aos();
    WorkWorkMain* main();

    // Grid cells compare equal within this squared distance.
    static bool SameCell(glm::vec2 a, glm::vec2 b);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

    void StartGame();
    void ShufflePiece();
    void SetPieceDefPos();
    void SetDefState();
    void CheckClear();
    void Clear();

    // The gap when it is an orthogonal neighbour of the piece, else the piece itself.
    WorkWorkPiece* GetTargetPiece(WorkWorkPiece& piece);
    WorkWorkPiece* CheckPieceMove(int x, int y, WorkWorkPiece& piece);
    WorkWorkPiece* CheckMoveLeft(int x, int y, WorkWorkPiece& piece);
    WorkWorkPiece* CheckMoveRight(int x, int y, WorkWorkPiece& piece);
    WorkWorkPiece* CheckMoveDown(int x, int y, WorkWorkPiece& piece);
    WorkWorkPiece* CheckMoveUp(int x, int y, WorkWorkPiece& piece);
    // The gap standing on cell (x, y), else the piece.
    WorkWorkPiece* GetPieceAtThisGridPos(int x, int y, WorkWorkPiece& piece);
    glm::vec3 GetTargetPosition(WorkWorkPiece& piece);
    glm::vec3 GetDefPosAtThisPiece(WorkWorkPiece& piece);
    glm::vec3 GetDefPosAtTargetPiece(WorkWorkPiece& piece);

protected:
    void Awake() override;

private:
    // One error naming the board when the pieces cannot make a puzzle: not exactly one gap, or a home cell off
    // the grid.
    void CheckLayout() const;
    std::vector<WorkWorkPiece*> MovablePieces();

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<WorkWorkMain> _main;
};
