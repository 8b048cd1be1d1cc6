/*
 * Runs a sliding puzzle on a Width by Height grid in which one entry of Piece is the gap. A tap
 * starts a game: the pieces are set up, then scrambled by slides into the gap. The GetTarget and
 * GetDefPos methods tell a piece where it may slide, and CheckClear ends the game when every piece
 * is home. The next tap then resets the board and asks WorkWorkMain to change the base. Throughout
 * the neighbour search, getting back the piece that was passed in means that it cannot move.
 */
#include "cards/WorkWork/WorkWorkBase.h"

#include "cards/WorkWork/WorkWorkMain.h"
#include "cards/WorkWork/WorkWorkPiece.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(WorkWorkBase)

void WorkWorkBase::Describe(engine::TypeBuilder<WorkWorkBase>& type)
{
    type.Field("Piece", &WorkWorkBase::Piece)
        .Field("IsClear", &WorkWorkBase::IsClear)
        .Field("IsGamePlaying", &WorkWorkBase::IsGamePlaying)
        .Field("Width", &WorkWorkBase::Width)
        .Field("Height", &WorkWorkBase::Height)
        .Field("ClearSE", &WorkWorkBase::ClearSE)
        .Field("IsFirstGame", &WorkWorkBase::IsFirstGame)
        .Operation("StartGame", &WorkWorkBase::StartGame)
        .Operation("SetDefState", &WorkWorkBase::SetDefState);
}

namespace
{

// Compared with a squared distance, so it allows cells to differ by about 1e-5; neighbouring cells
// are a whole 1 apart.
constexpr float CELL_EPSILON = 1e-10f;

// The sequence goes to whichever object the selector has current, so callers select the view
// first. A missing selector, object or player is passed over.
void PlaySequenceOfShown(ActiveObjectSelector* selector, const char* sequence)
{
    engine::GameObject* shown = selector ? selector->curObj.Get() : nullptr;
    if (auto* player = shown ? shown->GetComponent<SequencialObjectController>() : nullptr)
        player->PlaySequence(sequence);
}

} // namespace

bool WorkWorkBase::SameCell(glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < CELL_EPSILON;
}

ActiveObjectSelector* WorkWorkBase::aos()
{
    // Looked up on first use and then kept; a lookup that found nothing is tried again at the next
    // call.
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

WorkWorkMain* WorkWorkBase::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<WorkWorkMain>());
    return _main.Get();
}

void WorkWorkBase::Awake()
{
    VyxBehaviour::Awake();
    CheckLayout();
}

// Reports a wrong layout but changes nothing. The slide search needs exactly one gap, and home
// cells must be whole numbers inside the grid.
void WorkWorkBase::CheckLayout() const
{
    int gaps = 0;
    bool offGrid = false;
    for (const auto& ref : Piece)
    {
        const WorkWorkPiece* piece = ref.Get();
        if (!piece)
            continue;
        gaps += piece->IsEmpty;
        const glm::vec2 cell = piece->CorrectPos;
        // With Width 3 the columns are 0, 1 and 2: x = 3 fails the range test, and x = 1.5 fails
        // because its floor is 1.
        offGrid = offGrid || cell.x < 0.0f || cell.y < 0.0f || cell.x > static_cast<float>(Width - 1) ||
                  cell.y > static_cast<float>(Height - 1) || cell.x != std::floor(cell.x) ||
                  cell.y != std::floor(cell.y);
    }
    if (gaps != 1 || offGrid)
        engine::Log::Error("WorkWorkBase " + GetGameObject().Name() + ": " + std::to_string(gaps) +
                           " gaps (one wanted)" + (offGrid ? ", a home cell off the grid" : ""));
}

void WorkWorkBase::OnTouchBegan(engine::PointerEventData&)
{
    AudioManager* audio = AudioManager::Instance();
    // While a game is running and unsolved neither branch applies, so a tap on the base does
    // nothing.
    if (!IsGamePlaying)
    {
        if (audio)
            audio->PlayGeneralSE();
        StartGame();
        IsGamePlaying = true;
    }
    if (IsClear)
    {
        if (audio)
            audio->PlayGeneralSE();
        SetDefState();
        if (WorkWorkMain* card = main())
            card->ChangeBase();
    }
}

void WorkWorkBase::StartGame()
{
    if (ActiveObjectSelector* views = aos())
        views->SelectObjectByIndex(0);
    // World positions are recorded once, before the first shuffle. In later games the pieces may
    // stand elsewhere, and recording again would tie cells to the wrong places.
    if (IsFirstGame)
    {
        SetPieceDefPos();
        IsFirstGame = false;
    }
    // All pieces are initialized before the shuffle starts, because every slide searches the whole
    // list for the gap's GridPos. Whether pieces are home is checked only when the slides are
    // done.
    for (const auto& piece : Piece)
        if (piece)
            piece->Initialize();
    ShufflePiece();
    for (const auto& piece : Piece)
        if (piece)
            piece->CheckIsCorrect();
}

// The pieces beside the gap. On a 3 by 3 grid that is 2 with the gap in a corner, 3 at an edge and
// 4 in the centre.
std::vector<WorkWorkPiece*> WorkWorkBase::MovablePieces()
{
    std::vector<WorkWorkPiece*> movable;
    for (const auto& ref : Piece)
        if (WorkWorkPiece* piece = ref.Get(); piece && GetTargetPiece(*piece) != piece)
            movable.push_back(piece);
    return movable;
}

// Scrambles by drawing slides from the pieces beside the gap rather than by placing pieces at
// random, since a random arrangement of a sliding puzzle may have no solution.
void WorkWorkBase::ShufflePiece()
{
    const int slides = engine::Random::Range(MIN_SLIDES, MAX_SLIDES);
    const WorkWorkPiece* last = nullptr;
    for (int done = 0; done < slides;)
    {
        // Collected anew each pass, because a slide changes which pieces are beside the gap.
        const std::vector<WorkWorkPiece*> movable = MovablePieces();
        // On a board of two cells the one piece is also the last one moved after the first slide;
        // without this exit the loop would redraw it forever.
        const bool onlyLast = movable.empty() || (movable.size() == 1 && movable.front() == last);
        if (onlyLast)
        {
            // Drawing again could never find another piece.
            engine::Log::Error("WorkWorkBase " + GetGameObject().Name() + ": no piece to slide after " +
                               std::to_string(done) + " of " + std::to_string(slides) + " slides");
            return;
        }
        WorkWorkPiece* drawn =
            movable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(movable.size())))];
        // Moving the same piece again would undo the slide just made, so the draw is repeated and
        // not counted.
        if (drawn == last)
            continue;
        drawn->UpDatePosAtShuffle();
        last = drawn;
        ++done;
    }
}

void WorkWorkBase::SetPieceDefPos()
{
    for (const auto& piece : Piece)
        if (piece)
            piece->DefPos = glm::vec2(piece->GetTransform().Position());
}

void WorkWorkBase::SetDefState()
{
    IsClear = false;
    IsGamePlaying = false;
    ActiveObjectSelector* views = aos();
    if (views)
        views->SelectObjectByIndex(1);
    // View 1 serves both the waiting and the solved board; only the sequence tells them apart.
    PlaySequenceOfShown(views, DEFAULT_SEQUENCE);
}

void WorkWorkBase::CheckClear()
{
    int home = 0;
    // An empty reference adds nothing to the count but is still part of Piece.size(), so it keeps
    // the board from clearing. With 9 entries, 8 at home are not enough, and the gap has to be
    // home too.
    for (const auto& piece : Piece)
        home += piece && piece->IsCorrectPos;
    if (home >= static_cast<int>(Piece.size()))
    {
        // Makes the next tap take the reset branch of OnTouchBegan.
        IsClear = true;
        Clear();
    }
}

void WorkWorkBase::Clear()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(ClearSE);
    ActiveObjectSelector* views = aos();
    if (views)
        views->SelectObjectByIndex(1);
    PlaySequenceOfShown(views, CLEAR_SEQUENCE);
}

WorkWorkPiece* WorkWorkBase::GetTargetPiece(WorkWorkPiece& piece)
{
    return CheckPieceMove(static_cast<int>(piece.GridPos.x), static_cast<int>(piece.GridPos.y), piece);
}

WorkWorkPiece* WorkWorkBase::CheckPieceMove(int x, int y, WorkWorkPiece& piece)
{
    // All four sides are looked up before the loop runs. With a single gap at most one of them
    // differs from the piece, so their order does not affect the result.
    for (WorkWorkPiece* found : {CheckMoveLeft(x, y, piece), CheckMoveRight(x, y, piece), CheckMoveDown(x, y, piece),
                                 CheckMoveUp(x, y, piece)})
        if (found != &piece)
            return found;
    return &piece;
}

WorkWorkPiece* WorkWorkBase::CheckMoveLeft(int x, int y, WorkWorkPiece& piece)
{
    // The edge test comes first: at x = 0 there is no cell to the left and the piece itself is the
    // answer. The other three directions follow the same pattern.
    return x - 1 >= 0 ? GetPieceAtThisGridPos(x - 1, y, piece) : &piece;
}

WorkWorkPiece* WorkWorkBase::CheckMoveRight(int x, int y, WorkWorkPiece& piece)
{
    return x + 1 < Width ? GetPieceAtThisGridPos(x + 1, y, piece) : &piece;
}

WorkWorkPiece* WorkWorkBase::CheckMoveDown(int x, int y, WorkWorkPiece& piece)
{
    return y - 1 >= 0 ? GetPieceAtThisGridPos(x, y - 1, piece) : &piece;
}

WorkWorkPiece* WorkWorkBase::CheckMoveUp(int x, int y, WorkWorkPiece& piece)
{
    return y + 1 < Height ? GetPieceAtThisGridPos(x, y + 1, piece) : &piece;
}

WorkWorkPiece* WorkWorkBase::GetPieceAtThisGridPos(int x, int y, WorkWorkPiece& piece)
{
    const glm::vec2 cell(static_cast<float>(x), static_cast<float>(y));
    // Only the gap can match; a neighbour holding an ordinary piece gives the same result as no
    // neighbour. The comparison is exact, so GridPos has to hold whole numbers.
    for (const auto& ref : Piece)
        if (WorkWorkPiece* other = ref.Get(); other && other->IsEmpty && other->GridPos == cell)
            return other;
    return &piece;
}

glm::vec3 WorkWorkBase::GetTargetPosition(WorkWorkPiece& piece)
{
    // Needs no null check, since a piece that cannot move is its own target and gets its own
    // position back.
    return GetTargetPiece(piece)->GetTransform().Position();
}

// Turns the cell a piece now occupies into a world position, by finding the piece whose home is
// that cell. For GridPos (1, 0) it returns the DefPos of the piece with CorrectPos (1, 0), with z
// set to 0. If no piece has its home there, the current position is returned.
glm::vec3 WorkWorkBase::GetDefPosAtThisPiece(WorkWorkPiece& piece)
{
    for (const auto& ref : Piece)
        if (const WorkWorkPiece* home = ref.Get(); home && SameCell(home->CorrectPos, piece.GridPos))
            return glm::vec3(home->DefPos, 0.0f);
    return piece.GetTransform().Position();
}

// Unlike GetTargetPosition, this goes by the recorded place of the gap's cell and not by where the
// gap's transform stands at the moment.
glm::vec3 WorkWorkBase::GetDefPosAtTargetPiece(WorkWorkPiece& piece)
{
    WorkWorkPiece* target = GetTargetPiece(piece);
    return target != &piece ? GetDefPosAtThisPiece(*target) : piece.GetTransform().Position();
}
