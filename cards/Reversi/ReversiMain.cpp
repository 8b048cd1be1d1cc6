/*
 * Runs a two-player game on a 4 x 4 grid, from laying out the squares to announcing the winner.
 * Start sorts _masses into _borad, and the rule functions read colours through the stones on the
 * squares, so placing or reversing a stone changes the board at once. After the opening move, a
 * turn is a chain of callbacks: the mascot's scale-up calls GenerateStone, the stone's release
 * calls OnStoneReleased, and a legal drop goes through Place, Update and OnCompleteReverseStones
 * to ChangePlayer or to Complete.
 */
#include "cards/Reversi/ReversiMain.h"

#include "cards/Reversi/ReversiMass.h"
#include "cards/Reversi/ReversiMofli.h"
#include "cards/Reversi/ReversiStone.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <string>

ENGINE_DEFINE_TYPE(ReversiMain)

void ReversiMain::Describe(engine::TypeBuilder<ReversiMain>& type)
{
    type.Field("_playerStoneColor", &ReversiMain::_playerStoneColor)
        .Field("_stonePrefab", &ReversiMain::_stonePrefab)
        .Field("_blackStoneGeneratePoint", &ReversiMain::_blackStoneGeneratePoint)
        .Field("_whiteStoneGeneratePoint", &ReversiMain::_whiteStoneGeneratePoint)
        .Field("_masses", &ReversiMain::_masses)
        .Field("_blackMofli", &ReversiMain::_blackMofli)
        .Field("_whiteMofli", &ReversiMain::_whiteMofli)
        .Field("_frontCollider", &ReversiMain::_frontCollider)
        .Field("_reverseSE", &ReversiMain::_reverseSE)
        .Field("_placedSE", &ReversiMain::_placedSE)
        .Field("_missPlacedSE", &ReversiMain::_missPlacedSE)
        .Field("_fanfareSE", &ReversiMain::_fanfareSE)
        .Operation("ReStart", &ReversiMain::ReStart)
        .Operation("ChangeState", &ReversiMain::ChangeState)
        .Operation("OnCompleteReverseStones", &ReversiMain::OnCompleteReverseStones)
        .Operation("ChangePlayer", &ReversiMain::ChangePlayer)
        .Operation("SkipPlayer", &ReversiMain::SkipPlayer)
        .Operation("GenerateDefStones", &ReversiMain::GenerateDefStones)
        .Operation("GenerateStone", &ReversiMain::GenerateStone);
}

namespace
{

bool OnBoard(int x, int y)
{
    return x >= 0 && x < ReversiMain::SIZE && y >= 0 && y < ReversiMain::SIZE;
}

// Does no range check: a negative coordinate would become a huge index in the cast, so callers
// must stay within 0 to 3. Null means that no square was registered there.
ReversiMass* MassAt(const ReversiMain::Board& board, int x, int y)
{
    return board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
}

// A missing square and an empty one both read as None, so code that needs a real square must also
// check MassAt.
ReversiStoneColor ColorAt(const ReversiMain::Board& board, int x, int y)
{
    const ReversiMass* mass = MassAt(board, x, y);
    const ReversiStone* stone = mass ? mass->Stone() : nullptr;
    return stone ? stone->StoneColor() : ReversiStoneColor::None;
}

ReversiStoneColor Opponent(ReversiStoneColor color)
{
    return color == ReversiStoneColor::Black ? ReversiStoneColor::White : ReversiStoneColor::Black;
}

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

} // namespace

// Picks the nearest square first and tests legality only on that one. If it is occupied or flips
// nothing, the answer is null even when a legal square lies just beyond it.
ReversiMass* ReversiMain::GetNearestPlaceableMass(const Board& board, glm::vec3 position, ReversiStoneColor playerColor)
{
    ReversiMass* nearest = nullptr;
    float best = 0.0f;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
        {
            ReversiMass* mass = MassAt(board, x, y);
            if (!mass)
                continue;
            const float distance = glm::distance(mass->GetTransform().Position(), position);
            if (!nearest || distance < best)
            {
                nearest = mass;
                best = distance;
            }
        }
    if (!nearest || GetFlippableMasses(board, nearest->x, nearest->y, playerColor).empty())
        return nullptr;
    return nearest;
}

// Walks outward from [x, y] in each direction and keeps a run of opponent squares only if a stone
// of playerColor closes it. On the starting layout, Black at [0, 1] looks along (1, 0): [1, 1] is
// White and joins the run, [2, 1] is Black and closes it, so [1, 1] is returned. An occupied or
// off-board square gives an empty list, which callers read as an illegal move.
std::vector<ReversiMass*> ReversiMain::GetFlippableMasses(const Board& board, int x, int y,
                                                          ReversiStoneColor playerColor)
{
    std::vector<ReversiMass*> result;
    if (!OnBoard(x, y) || ColorAt(board, x, y) != ReversiStoneColor::None)
        return result;
    const ReversiStoneColor opponent = Opponent(playerColor);
    for (const auto& [dx, dy] : DIRECTIONS)
    {
        if (!OnBoard(x + dx, y + dy))
            continue;
        std::vector<ReversiMass*> run;
        int cx = x;
        int cy = y;
        for (;;)
        {
            const ReversiStoneColor color = ColorAt(board, cx + dx, cy + dy);
            if (color == opponent)
            {
                run.push_back(MassAt(board, cx + dx, cy + dy));
                // A run that reaches the edge has nothing to close it: with x = 3 just added and
                // dx = 1, the next square would be x = 4, so the run is dropped.
                if (!OnBoard(cx + 2 * dx, cy + 2 * dy))
                    break;
                cx += dx;
                cy += dy;
                continue;
            }
            // An adjacent stone of the player's own also lands here, with an empty run that adds
            // nothing. An empty square drops the run.
            if (color == playerColor)
                result.insert(result.end(), run.begin(), run.end());
            break;
        }
    }
    return result;
}

// Repeats the flip search for every empty square; an empty result means the player has to pass. On
// the starting layout Black gets [1, 0], [0, 1], [3, 2] and [2, 3], in that order.
std::vector<ReversiMass*> ReversiMain::GetPlaceableMasses(const Board& board, ReversiStoneColor playerColor)
{
    std::vector<ReversiMass*> result;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (ReversiMass* mass = MassAt(board, x, y); mass && ColorAt(board, x, y) == ReversiStoneColor::None &&
                                                         !GetFlippableMasses(board, x, y, playerColor).empty())
                result.push_back(mass);
    return result;
}

// Sets winnerColor on every path, so its old value does not matter. Nine black squares against
// seven white give Black and those nine squares; eight against eight gives None and an empty list.
std::vector<ReversiMass*> ReversiMain::GetWinnerStoneMasses(const Board& board, ReversiStoneColor& winnerColor)
{
    std::vector<ReversiMass*> black;
    std::vector<ReversiMass*> white;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
        {
            const ReversiStoneColor color = ColorAt(board, x, y);
            if (color == ReversiStoneColor::Black)
                black.push_back(MassAt(board, x, y));
            else if (color == ReversiStoneColor::White)
                white.push_back(MassAt(board, x, y));
        }
    if (black.size() > white.size())
    {
        winnerColor = ReversiStoneColor::Black;
        return black;
    }
    if (black.size() == white.size())
    {
        winnerColor = ReversiStoneColor::None;
        return {};
    }
    winnerColor = ReversiStoneColor::White;
    return white;
}

// Covers more than a full board: the game also ends when neither colour can enclose anything, for
// instance when one colour has no stones left.
bool ReversiMain::IsGameOver(const Board& board)
{
    return GetPlaceableMasses(board, ReversiStoneColor::Black).empty() &&
           GetPlaceableMasses(board, ReversiStoneColor::White).empty();
}

// The squares must be in _borad before GenerateDefStones looks up the centre, and the colour must
// be Black before GenerateStone reads it. The first stone is made directly, since the mascot's
// Start state does not run OnCompleteScaleup.
void ReversiMain::Start()
{
    for (const engine::Ref<ReversiMass>& ref : _masses)
    {
        ReversiMass* mass = ref.Get();
        if (!mass)
            continue;
        if (!OnBoard(mass->x, mass->y))
        {
            engine::Log::Warning(GetGameObject().Path() + ": square " + mass->GetGameObject().Path() +
                                 " lies off the board at " + std::to_string(mass->x) + ", " + std::to_string(mass->y));
            continue;
        }
        _borad[static_cast<std::size_t>(mass->x)][static_cast<std::size_t>(mass->y)].Reset(mass);
    }
    GenerateDefStones();
    _playerStoneColor = ReversiStoneColor::Black;
    if (ReversiMofli* black = _blackMofli.Get())
        black->ChangeState(ReversiMofliState::Start);
    if (ReversiMofli* white = _whiteMofli.Get())
        white->ChangeState(ReversiMofliState::Wait);
    GenerateStone();
    ChangeState(ReversiState::Play);
    SetFrontColliderActive(false);
}

void ReversiMain::Update()
{
    elapsed += engine::Time::deltaTime();
    if (_isReversing)
        CheckReverseEnd();
    // If CheckReverseEnd has just entered Complete, ChangeState has zeroed elapsed, so the result
    // still gets its full time.
    if (_curState == ReversiState::Complete && elapsed > COMPLETE_SECONDS)
        ChangeState(ReversiState::End);
}

void ReversiMain::CheckReverseEnd()
{
    std::size_t reversing = 0;
    for (const engine::Ref<ReversiMass>& mass : _flippableMasses)
        if (const ReversiStone* stone = mass ? mass->Stone() : nullptr; stone && stone->IsReversing())
            ++reversing;
    if (reversing < _flippableMasses.size())
        return;
    _flippableMasses.clear();
    OnCompleteReverseStones();
    _isReversing = false;
}

// Keeps the grid filled by Start and replaces only the stones. Unlike in Start, the first stone
// arrives when the black mascot's scale-up ends.
void ReversiMain::ReStart()
{
    for (const engine::Ref<ReversiMass>& ref : _masses)
    {
        ReversiMass* mass = ref.Get();
        ReversiStone* stone = mass ? mass->Stone() : nullptr;
        if (!stone)
            continue;
        // Emptying the square first makes it read as None whatever the moment at which Destroy
        // takes effect.
        mass->SetStone(nullptr);
        engine::Destroy(stone->GetGameObject());
    }
    GenerateDefStones();
    _playerStoneColor = ReversiStoneColor::Black;
    if (ReversiMofli* black = _blackMofli.Get())
    {
        // The action must be set before ChangeState(Play), because the mascot hands its current
        // one to the scaler on entry. The Ref lets it do nothing if this object is gone by then.
        engine::Ref<ReversiMain> self(this);
        black->OnCompleteScaleup = [self]
        {
            if (self)
                self->GenerateStone();
        };
        black->ChangeState(ReversiMofliState::Play);
    }
    if (ReversiMofli* white = _whiteMofli.Get())
        white->ChangeState(ReversiMofliState::Wait);
    ChangeState(ReversiState::Play);
    SetFrontColliderActive(false);
}

// Every call restarts elapsed, even one to the current state. Complete announces the result at
// once, and End follows from Update.
void ReversiMain::ChangeState(ReversiState next)
{
    elapsed = 0.0f;
    _curState = next;
    if (next == ReversiState::Complete)
        EndGame();
    else if (next == ReversiState::End)
        SetFrontColliderActive(true);
}

void ReversiMain::EndGame()
{
    PlayOnce(_fanfareSE);
    ReversiStoneColor winner = ReversiStoneColor::None;
    const std::vector<ReversiMass*> winners = GetWinnerStoneMasses(_borad, winner);
    ReversiMofli* black = _blackMofli.Get();
    ReversiMofli* white = _whiteMofli.Get();
    if (winner == ReversiStoneColor::None)
    {
        if (black)
            black->ChangeState(ReversiMofliState::Draw);
        if (white)
            white->ChangeState(ReversiMofliState::Draw);
        return;
    }
    const bool blackWins = winner == ReversiStoneColor::Black;
    if (black)
        black->ChangeState(blackWins ? ReversiMofliState::Win : ReversiMofliState::Loose);
    if (white)
        white->ChangeState(blackWins ? ReversiMofliState::Loose : ReversiMofliState::Win);
    for (ReversiMass* mass : winners)
        if (ReversiStone* stone = mass->Stone())
            stone->Shake();
}

// Reverse changes colours immediately, so IsGameOver judges the position after the flips. When it
// returns false at least one player can move, so a pass leads back to someone with a legal square.
void ReversiMain::OnCompleteReverseStones()
{
    if (IsGameOver())
        ChangeState(ReversiState::Complete);
    else
        ChangePlayer();
}

void ReversiMain::ChangePlayer()
{
    if (_playerStoneColor == ReversiStoneColor::None)
        return;
    _playerStoneColor = Opponent(_playerStoneColor);
    ReversiMofli* mover = _playerStoneColor == ReversiStoneColor::Black ? _blackMofli.Get() : _whiteMofli.Get();
    if (mover)
    {
        engine::Ref<ReversiMain> self(this);
        const bool canMove = !GetPlaceableMasses(_borad, _playerStoneColor).empty();
        mover->OnCompleteScaleup = [self, canMove]
        {
            if (!self)
                return;
            if (canMove)
                self->GenerateStone();
            else
                self->SkipPlayer();
        };
    }
    // Comes after the action is set: entering Play passes OnCompleteScaleup to the scaler, so a
    // later assignment would miss this turn.
    ShowTurn(_playerStoneColor, ReversiMofliState::Wait);
}

// Runs when the mover's scale-up ends and there is no legal square. The turn returns to the player
// who just moved; no action is set here, so the next stone depends on the one that player's mascot
// still holds from an earlier turn.
void ReversiMain::SkipPlayer()
{
    _playerStoneColor = Opponent(_playerStoneColor);
    ShowTurn(_playerStoneColor, ReversiMofliState::Skip);
}

void ReversiMain::ShowTurn(ReversiStoneColor mover, ReversiMofliState other) const
{
    if (ReversiMofli* black = _blackMofli.Get())
        black->ChangeState(mover == ReversiStoneColor::Black ? ReversiMofliState::Play : other);
    if (ReversiMofli* white = _whiteMofli.Get())
        white->ChangeState(mover == ReversiStoneColor::White ? ReversiMofliState::Play : other);
}

// Lays the four centre stones, with equal colours on each diagonal. OnPlaced locks them so that
// they cannot be dragged.
void ReversiMain::GenerateDefStones()
{
    struct Start
    {
        int x;
        int y;
        ReversiStoneColor color;
    };
    static constexpr Start STARTS[] = {{1, 1, ReversiStoneColor::White},
                                       {2, 2, ReversiStoneColor::White},
                                       {1, 2, ReversiStoneColor::Black},
                                       {2, 1, ReversiStoneColor::Black}};
    for (const Start& start : STARTS)
    {
        ReversiMass* mass = MassAt(_borad, start.x, start.y);
        if (!mass)
            continue;
        ReversiStone* stone = MakeStone();
        // Without a usable template the remaining stones would fail too, so the loop ends; a
        // missing square skips only its own stone.
        if (!stone)
            return;
        stone->GetTransform().SetPosition(mass->GetTransform().Position());
        stone->Setup(start.color);
        stone->OnPlaced();
        mass->SetStone(stone);
    }
}

void ReversiMain::GenerateStone()
{
    ReversiStone* stone = MakeStone();
    if (!stone)
        return;
    if (const engine::GameObject* point = GeneratePoint(_playerStoneColor))
        stone->GetTransform().SetPosition(point->GetTransform().Position());
    stone->Setup(_playerStoneColor);
    engine::Ref<ReversiMain> self(this);
    engine::Ref<ReversiStone> released(stone);
    // Both Refs are tested at release time, since either object may have been destroyed since the
    // stone was made.
    stone->OnTouchEnded = [self, released]
    {
        if (self && released)
            self->OnStoneReleased(*released);
    };
    _curStone.Reset(stone);
}

// Callers must handle null, returned when no template is set or when the copy has no ReversiStone;
// such a copy is destroyed so it does not linger in the scene.
ReversiStone* ReversiMain::MakeStone() const
{
    if (!_stonePrefab)
    {
        engine::Log::Warning(GetGameObject().Path() + ": no stone template to make stones from");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*_stonePrefab);
    ReversiStone* stone = copy.GetComponent<ReversiStone>();
    if (!stone)
    {
        engine::Log::Warning(GetGameObject().Path() + ": the stone template has no ReversiStone");
        engine::Destroy(copy);
    }
    return stone;
}

engine::GameObject* ReversiMain::GeneratePoint(ReversiStoneColor color) const
{
    return color == ReversiStoneColor::White ? _whiteStoneGeneratePoint.Get() : _blackStoneGeneratePoint.Get();
}

void ReversiMain::OnStoneReleased(ReversiStone& stone)
{
    if (stone.IsPlaced())
        return;
    const glm::vec3 position = stone.GetTransform().Position();
    ReversiMass* mass = GetNearestPlaceableMass(_borad, position, _playerStoneColor);
    // Reach is measured in x-y only: a square offset by (1, 1, 5) is about 1.41 away and accepted,
    // though its full distance is about 5.2. The choice of the nearest square does use all three
    // axes.
    if (mass && glm::distance(glm::vec2(mass->GetTransform().Position()), glm::vec2(position)) < PLACE_DISTANCE)
    {
        Place(stone, *mass);
        return;
    }
    // A miss leaves _playerStoneColor and _curStone alone, so the same player tries again with the
    // same stone. Without a spawn point it stays where it was dropped.
    PlayOnce(_missPlacedSE);
    if (const engine::GameObject* point = GeneratePoint(_playerStoneColor))
        stone.EaseMove(point->GetTransform().Position(), MISS_RETURN_SECONDS);
}

void ReversiMain::Place(ReversiStone& stone, ReversiMass& mass)
{
    // Has to be computed before SetStone: an occupied square flips nothing, so afterwards the list
    // would be empty and the turn would not pass.
    const std::vector<ReversiMass*> flips = GetFlippableMasses(_borad, mass.x, mass.y, _playerStoneColor);
    _flippableMasses.assign(flips.begin(), flips.end());
    stone.GetTransform().SetPosition(mass.GetTransform().Position());
    mass.SetStone(&stone);
    PlayOnce(_placedSE);
    stone.OnPlaced();
    _curStone.Reset();
    if (_flippableMasses.empty())
        return;
    _isReversing = true;
    for (ReversiMass* flipped : flips)
    {
        PlayOnce(_reverseSE);
        if (ReversiStone* reversed = flipped->Stone())
            reversed->Reverse();
    }
}

void ReversiMain::SetFrontColliderActive(bool active)
{
    if (engine::GameObject* front = _frontCollider.Get())
        front->SetActive(active);
}
