#pragma once

#include "cards/Puzzle/PuzzleMain.h"
#include "cards/Puzzle/PuzzleMainHyper.h"
#include "cards/Puzzle/PuzzlePiece.h"
#include "cards/Puzzle/PuzzlePieceHyper.h"
#include "cards/Puzzle/PuzzleSet.h"
#include "cards/Puzzle/PuzzleSetHyper.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <gtest/gtest.h>

#include <string>

// Either puzzle scene, played by dragging pieces with one finger.
struct PuzzleRun : CardSceneRun
{
    explicit PuzzleRun(const std::string& level) { EXPECT_TRUE(loader.LoadScene(level)); }

    // Presses the piece, moves the finger to `to` over a number of frames and, unless told to hold, lets go.
    template <typename Piece>
    void Drag(Piece& piece, glm::vec3 to, bool release = true)
    {
        const glm::vec3 from = piece.GetTransform().Position();
        Touch(1, engine::TouchAction::Down, from);
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
        app.RunFrames(30); // let the body catch up with the finger
        if (release)
            Touch(1, engine::TouchAction::Up, to);
    }

    static glm::vec3 Target(const VyxPositionSnap& snap) { return glm::vec3(snap.tgtPos, 0.0f); }

    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
};
