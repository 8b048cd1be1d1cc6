/*
 * Drives a group of fluttering pieces from the sheep's state. Awake() records where each piece
 * rests and registers as the sheep's one listener. Each CUTTING then gives the pieces fresh random
 * sweeps from those resting places and sets them going, and COMPLETE halts them. The recorded
 * positions are matched to the pieces by index, so the two lists must keep the same order.
 */
#include "cards/Sheep/TurbulenceMoveManager.h"

#include "cards/Sheep/TurbulenceMove.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <string>

ENGINE_DEFINE_TYPE(TurbulenceMoveManager)

void TurbulenceMoveManager::Describe(engine::TypeBuilder<TurbulenceMoveManager>& type)
{
    type.Field("center", &TurbulenceMoveManager::center)
        .Field("turbulenceMoves", &TurbulenceMoveManager::turbulenceMoves)
        .Field("main", &TurbulenceMoveManager::main)
        .Field("maxAmp", &TurbulenceMoveManager::maxAmp)
        .Field("minAmp", &TurbulenceMoveManager::minAmp)
        .Field("maxFreq", &TurbulenceMoveManager::maxFreq)
        .Field("minFreq", &TurbulenceMoveManager::minFreq)
        .Field("mag", &TurbulenceMoveManager::mag)
        .Field("speed", &TurbulenceMoveManager::speed)
        .Operation("Setup", &TurbulenceMoveManager::Setup)
        .Operation("Play", &TurbulenceMoveManager::Play)
        .Operation("Stop", &TurbulenceMoveManager::Stop);
}

// An authored list wins; an empty one is filled from the children. The flag makes that search
// happen once, even if it finds nothing, so pieces added below later are not picked up.
const std::vector<engine::Ref<TurbulenceMove>>& TurbulenceMoveManager::Pieces()
{
    if (!_piecesTaken)
    {
        _piecesTaken = true;
        if (turbulenceMoves.empty())
            for (TurbulenceMove* piece : GetGameObject().GetComponentsInChildren<TurbulenceMove>())
                turbulenceMoves.emplace_back(piece);
    }
    return turbulenceMoves;
}

void TurbulenceMoveManager::Awake()
{
    // A missing piece gets a zero placeholder, or the positions after it would belong to the wrong
    // pieces. Recording comes before the check for a sheep, so Setup() and Play() can still be
    // called by hand without one.
    for (const engine::Ref<TurbulenceMove>& piece : Pieces())
        defPosition.push_back(piece ? glm::vec2(piece->GetTransform().Position()) : glm::vec2(0.0f));
    SheepMain* sheep = main.Get();
    if (!sheep)
    {
        engine::Log::Error(GetGameObject().Path() + ": TurbulenceMoveManager has no SheepMain");
        return;
    }
    // The listener may outlive this manager: it holds a reference that goes empty, never a dangling pointer.
    const engine::Ref<TurbulenceMoveManager> self(this);
    // Takes the sheep's only listener slot, displacing whatever was there.
    sheep->OnChangeState = [self](SheepMain::SheepState state)
    {
        if (TurbulenceMoveManager* manager = self.Get())
            manager->OnChangeState(state);
    };
}

void TurbulenceMoveManager::OnChangeState(SheepMain::SheepState state)
{
    if (state == SheepMain::SheepState::CUTTING)
    {
        // Setup() rewinds the pieces' clocks, so it goes before Play(); a repeated CUTTING starts
        // the flutter over with new random values.
        Setup();
        Play();
    }
    else if (state == SheepMain::SheepState::COMPLETE)
    {
        Stop();
    }
}

void TurbulenceMoveManager::Setup()
{
    const std::vector<engine::Ref<TurbulenceMove>>& pieces = Pieces();
    const glm::vec2 centre = center ? glm::vec2(center->Position()) : glm::vec2(0.0f);
    // The second bound covers a call before Awake(), when no position is recorded yet and no piece
    // is set up.
    for (std::size_t i = 0; i < pieces.size() && i < defPosition.size(); ++i)
    {
        TurbulenceMove* piece = pieces[i].Get();
        if (!piece)
            continue;
        // Taken from the recorded place and not from where the piece was halted, so repeated
        // cycles don't drift.
        const glm::vec2 start = defPosition[i];
        // With the centre at the origin and mag at 2.4, a piece resting at (1, 2) sweeps to (2.4,
        // 4.8).
        const glm::vec2 end = (defPosition[i] - centre) * mag;
        // Amplitude and frequency are drawn for each piece while speed is shared, so the pieces
        // sweep in step but wobble differently.
        const float amp = engine::Random::Range(minAmp, maxAmp);
        const float freq = engine::Random::Range(minFreq, maxFreq);
        piece->Setup(start, end, amp, freq, speed);
    }
}

void TurbulenceMoveManager::Play()
{
    for (const engine::Ref<TurbulenceMove>& piece : Pieces())
        if (piece)
            piece->Play();
}

void TurbulenceMoveManager::Stop()
{
    for (const engine::Ref<TurbulenceMove>& piece : Pieces())
        if (piece)
            piece->Stop();
}
