/*
 * Plays the hyper sheep scene and a lone piece to check how wool pieces sway and when they start,
 * stop and restart. One test sets up a single TurbulenceMove and compares PositionAt with points
 * worked out by hand. The manager tests use SheepHyperRun, which loads the scene and finds the
 * manager; they cut tufts, let frames run and compare snapshots of the pieces' positions. The
 * sheep's state drives it: COMPLETE stops the pieces, CUTTING sets them up again from defPosition,
 * the centre and new random values. The last two tests look at the scene's sticker and sky.
 */
#include "cards/Sheep/TurbulenceMove.h"
#include "cards/Sheep/TurbulenceMoveManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/StickerType.h"
#include "tests/cards/Sheep/SheepRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace
{

using State = SheepMain::SheepState;

// The base constructor has already loaded the scene and let it run into play by the time this
// struct's own constructor body looks for the manager.
struct SheepHyperRun : SheepRun
{
    TurbulenceMoveManager* manager = nullptr;

    SheepHyperRun() : SheepRun("Sheep_hyper")
    {
        manager = engine::FindObjectOfType<TurbulenceMoveManager>();
        // A fatal gtest assertion cannot be used in a constructor, so a missing manager is
        // recorded as a failure and construction carries on.
        EXPECT_NE(manager, nullptr);
    }
    // Snapshots follow the order of turbulenceMoves, so two of them can be compared index by
    // index. Depth is dropped, because the sway happens in the plane.
    std::vector<glm::vec2> Positions() const
    {
        std::vector<glm::vec2> positions;
        for (const engine::Ref<TurbulenceMove>& piece : manager->turbulenceMoves)
            positions.emplace_back(piece->GetTransform().Position());
        return positions;
    }
};

// Gives the largest distance any one piece has travelled between two snapshots. A result of 0
// therefore means that no compared piece moved, while one moving piece is enough to raise it.
// Extra entries in the longer list are ignored, and two empty lists give 0.
float Distance(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b)
{
    float most = 0.0f;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        most = std::max(most, glm::distance(a[i], b[i]));
    return most;
}

} // namespace

TEST(TurbulenceMove, SwingsBetweenItsPointsAndWobblesAcrossTheSweep)
{
    engine::Application app;
    auto& piece = engine::GameObject::Create("Piece").AddComponent<TurbulenceMove>();
    // The sweep runs by (3, 4) from start to end, and a quarter turn of that is (-4, 3). Keeping
    // its length of 5 means the sideways wobble grows with the length of the sweep.
    piece.Setup({1.0f, 1.0f}, {4.0f, 5.0f}, 0.5f, 1.25f, 2.0f);
    EXPECT_EQ(piece.localUpDirection, glm::vec2(-4.0f, 3.0f)) << "turned a quarter, not normalised";
    EXPECT_EQ(piece.elapsedTime, 0.0f);
    struct Case
    {
        float elapsed;
        glm::vec2 position;
    };
    // With speed 2 the period is pi seconds, so a quarter of it is pi / 4. There sin(speed * t) is
    // 1 and the piece is at its end; three quarters in, the sine is -1 and it is back at its
    // start.
    const float quarter = std::numbers::pi_v<float> / 4.0f; // a quarter of the period 2 pi / speed
    // At time 0 the piece is halfway, at (2.5, 3). The wobble is sin(pi * 1.25) = -0.7071, times
    // amplitude 0.5 and (-4, 3), which adds (1.4142, -1.0607). At the end the sine of 2.5 pi is 1,
    // so (4, 5) gains (-2, 1.5) and becomes (2, 6.5).
    for (const Case& c : {Case{0.0f, {3.91421f, 1.93934f}}, // middle of the sweep, wobbled -0.707 across
                          Case{quarter, {2.0f, 6.5f}},      // at the end, wobbled fully across
                          Case{3.0f * quarter, {1.0f, 1.0f}}})
    {
        SCOPED_TRACE(c.elapsed);
        const glm::vec2 got = piece.PositionAt(c.elapsed);
        EXPECT_NEAR(got.x, c.position.x, 1e-4f);
        EXPECT_NEAR(got.y, c.position.y, 1e-4f);
    }

    // Only a playing piece moves, by the physics step, keeping its depth.
    piece.GetTransform().SetPosition({9.0f, 9.0f, 3.0f});
    app.Frame();
    EXPECT_EQ(piece.GetTransform().Position(), glm::vec3(9.0f, 9.0f, 3.0f));
    piece.Play();
    // A rendered frame need not contain a physics step, so frames run until the first step has
    // advanced the clock. Stopping there lets the next check expect exactly one step.
    for (int i = 0; i < 5 && piece.elapsedTime == 0.0f; ++i)
        app.Frame();
    EXPECT_FLOAT_EQ(piece.elapsedTime, engine::Time::physicsStep());
    const glm::vec2 expected = piece.PositionAt(engine::Time::physicsStep());
    EXPECT_NEAR(piece.GetTransform().Position().x, expected.x, 1e-5f);
    EXPECT_NEAR(piece.GetTransform().Position().y, expected.y, 1e-5f);
    EXPECT_EQ(piece.GetTransform().Position().z, 3.0f);
}

TEST(TurbulenceMoveManager, PiecesFlutterWhileShearingFreezeWhenBareAndStartAfreshAtTheRegrowth)
{
    SheepHyperRun run;
    ASSERT_EQ(run.manager->turbulenceMoves.size(), 10u);
    ASSERT_EQ(run.manager->defPosition.size(), 10u);
    for (const engine::Ref<TurbulenceMove>& piece : run.manager->turbulenceMoves)
    {
        EXPECT_TRUE(piece->isPlaying) << "fluttering from the first frame";
        EXPECT_GE(piece->amplitude, run.manager->minAmp);
        EXPECT_LE(piece->amplitude, run.manager->maxAmp);
        EXPECT_GE(piece->frequency, run.manager->minFreq);
        EXPECT_LE(piece->frequency, run.manager->maxFreq);
        EXPECT_EQ(piece->speed, run.manager->speed);
    }
    const glm::vec2 centre(run.manager->center->Position());
    for (std::size_t i = 0; i < run.manager->defPosition.size(); ++i)
    {
        const TurbulenceMove& piece = *run.manager->turbulenceMoves[i];
        EXPECT_EQ(piece.startPosition, run.manager->defPosition[i]);
        // The end point is the piece's offset from the centre, scaled by mag, and the centre is
        // not added back.
        EXPECT_EQ(piece.endPosition, (run.manager->defPosition[i] - centre) * run.manager->mag);
    }
    const std::vector<glm::vec2> moving = run.Positions();
    run.app.RunFrames(10);
    EXPECT_GT(Distance(moving, run.Positions()), 0.05f);

    std::vector<float> amplitudes;
    for (const engine::Ref<TurbulenceMove>& piece : run.manager->turbulenceMoves)
        amplitudes.push_back(piece->amplitude);
    for (SheepWool* tuft : run.Tufts())
        tuft->Cut();
    ASSERT_EQ(run.main->state, State::COMPLETE);
    // One more frame runs before the snapshot, so that the comparison starts from pieces already
    // at rest.
    run.app.Frame();
    const std::vector<glm::vec2> frozen = run.Positions();
    run.app.RunFrames(60);
    EXPECT_EQ(Distance(frozen, run.Positions()), 0.0f) << "stopped pieces stay where they are";

    // With the 61 frames above this makes 191 since the last cut, a little over 3 seconds at 60
    // frames a second.
    run.app.RunFrames(130); // past the regrowth
    ASSERT_EQ(run.main->state, State::CUTTING);
    bool changed = false;
    for (std::size_t i = 0; i < amplitudes.size(); ++i)
    {
        const TurbulenceMove& piece = *run.manager->turbulenceMoves[i];
        EXPECT_TRUE(piece.isPlaying);
        EXPECT_LT(piece.elapsedTime, 2.0f);
        // One differing amplitude is enough, since a single new draw could happen to land on the
        // old value.
        changed = changed || piece.amplitude != amplitudes[i];
    }
    EXPECT_TRUE(changed) << "new random amplitudes";
    run.ExpectNoComplaints();
}

TEST(TurbulenceMoveManager, ARegrowthTellsTheListenerCuttingTwiceAndNeverReset)
{
    SheepHyperRun run;
    std::vector<State> heard;
    // The manager's listener is copied before it is replaced, so the wrapper below can record a
    // state and still pass it on. Without that call the pieces would no longer hear of the
    // changes.
    const std::function<void(State)> manager = run.main->OnChangeState;
    ASSERT_TRUE(manager);
    run.main->OnChangeState = [&](State s)
    {
        heard.push_back(s);
        manager(s);
    };
    for (SheepWool* tuft : run.Tufts())
        tuft->Cut();
    run.app.RunFrames(200);
    // The last cut gives COMPLETE and the regrowth gives CUTTING twice, so a listener must cope
    // with being set up twice in a row.
    EXPECT_EQ(heard, (std::vector<State>{State::COMPLETE, State::CUTTING, State::CUTTING}));
    // A fresh CUTTING sets the pieces up again: each sweeps out to its offset from the centre scaled, taken as a
    // world position, and at time 0 is in the middle of its sweep.
    run.manager->center->SetPosition({1.0f, 0.5f, 0.0f});
    run.manager->OnChangeState(State::CUTTING);
    for (std::size_t i = 0; i < run.manager->turbulenceMoves.size(); ++i)
    {
        const TurbulenceMove& piece = *run.manager->turbulenceMoves[i];
        const glm::vec2 end = (run.manager->defPosition[i] - glm::vec2(1.0f, 0.5f)) * run.manager->mag;
        EXPECT_NEAR(piece.endPosition.x, end.x, 1e-5f);
        EXPECT_NEAR(piece.endPosition.y, end.y, 1e-5f);
    }
    for (const engine::Ref<TurbulenceMove>& piece : run.manager->turbulenceMoves)
    {
        // At time 0 the sweep is half done, so the wobble's angle of 2 pi * frequency * 0.5 comes
        // down to pi * frequency.
        const glm::vec2 middle =
            piece->startPosition + (piece->endPosition - piece->startPosition) * 0.5f +
            piece->localUpDirection * piece->amplitude * std::sin(std::numbers::pi_v<float> * piece->frequency);
        const glm::vec2 at = piece->PositionAt(0.0f);
        EXPECT_NEAR(at.x, middle.x, 1e-4f);
        EXPECT_NEAR(at.y, middle.y, 1e-4f);
    }
}

TEST(TurbulenceMoveManager, AManagerWithoutASheepSaysSoAndTheListenerOutlivesItSafely)
{
    SheepHyperRun run;
    engine::Log::SetEnabled(true); // the game manager silenced the developer log
    engine::CaptureLog log;
    engine::GameObject::Create("Lone").AddComponent<TurbulenceMoveManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TurbulenceMoveManager has no SheepMain"));

    engine::Destroy(run.manager->GetGameObject());
    // The frame lets the destruction take effect before the cuts change the sheep's state and call
    // the listener the manager had registered.
    run.app.Frame();
    for (SheepWool* tuft : run.Tufts())
        tuft->Cut();
    run.app.RunFrames(200);
    EXPECT_EQ(run.main->state, State::CUTTING) << "the sheep plays on without its pieces";
}

TEST(SheepHyper, TheHyperSceneAwardsTheHyperSheepStickerOfPackOne)
{
    SheepHyperRun run;
    auto* checker = engine::FindObjectOfType<ContentPlayChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->stickerType, StickerType::HYPER_SHEEP);
    EXPECT_EQ(checker->stickerPackNo, 1);
}

TEST(SheepHyper, TheNightSkyShowsAMoonRatherThanTheSun)
{
    SheepHyperRun run;
    EXPECT_EQ(engine::FindGameObject("Sun"), nullptr) << "the hyper edition's sky is a night one";
    const engine::GameObject* moon = engine::FindGameObject("Moon");
    ASSERT_NE(moon, nullptr);
    const auto* renderer = moon->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->sprite) << "the moon's picture loads";
}
