/*
 * Plays the Finding card scene with scripted random numbers and checks the search for the Mofli in
 * the dark. FindingRun loads the scene so that the decoy, its place and the Mofli's first run are
 * known, and turns drags and taps into touches. A drag moves the world under a light that stays at
 * the origin; the distance dragged decides when the decoy is drawn again and when the Mofli is
 * brought to the rim of the light. Tests that reach a new draw call Script first, because the
 * numbers are used in the order the scene asks for them.
 */
#include "cards/Finding/FindingFakeController.h"
#include "cards/Finding/FindingMain.h"
#include "cards/Finding/FindingMofliBGController.h"
#include "cards/Finding/FindingMofliController.h"
#include "cards/Finding/InfiniteBackground.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/ui/EventTrigger.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// For positions the game sets directly. Positions reached by dragging are checked with a looser
// 0.02.
constexpr float NEAR = 1e-3f;
const glm::vec3 LEFT(-1.0f, 0.0f, 0.0f);
const glm::vec3 ROW(7.0f, -5.5f, 0.0f); // a drag along the bottom of the view starts here, clear of the world's figures

// Replaces the random source for the whole program, not just for one scene. The values are
// fractions from 0 to 1 that the caller scales: 0.5 drawn for the length of a run gives 15 units.
void Script(std::vector<double> draws)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
}

// An empty reference counts as not shown, and so does an object whose parent is switched off.
bool Shown(const engine::Ref<engine::GameObject>& object)
{
    return object && object->ActiveInHierarchy();
}

// The card as the build list has it. The creation draws put the bird decoy in play at (-2, -2); the Mofli's first
// run goes left by 15 units and ends in its first hiding pose.
struct FindingRun : CardSceneRun
{
    FindingMain* main = nullptr;
    FindingMofliController* mofli = nullptr;

    // The order matters: the first script must be in place before the scene loads, and the second
    // is set only once the explanation has begun, so that nothing drawn up to then uses up the
    // values meant for the first run.
    FindingRun()
    {
        Script({0.5, 1.0, 1.0, 1.0}); // the controller draws when the scene is activated
        EXPECT_TRUE(loader.LoadScene("Finding"));
        app.Frame();
        engine::Random::Replace(nullptr);
        main = engine::FindObjectOfType<FindingMain>();
        mofli = engine::FindObjectOfType<FindingMofliController>();
        for (int i = 0; i < 60 && PlayedCount("desc_") == 0; ++i)
            app.Frame();
        Script({0.75, 0.5, 0.0}); // left, 15 units, hiding pose 0
    }
    // Many tests leave their script installed, and the source is global, so it is dropped here
    // before the next test starts.
    ~FindingRun() { engine::Random::Replace(nullptr); }

    // Tests the condition before each frame, so one that already holds costs no time, and once
    // more after the last frame.
    bool RunUntil(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (done())
                return true;
            app.Frame();
        }
        return done();
    }
    // Waits until drags and taps are accepted, which is after the explanation and the first run,
    // or after a find has played out.
    void Play()
    {
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(RunUntil([this] { return main->isPlaying; }));
    }
    // Index 0 is the frog and 1 the bird.
    FindingFakeController* Fake(int index) const
    {
        return main->fakeControllers[static_cast<std::size_t>(index)].Get();
    }
    glm::vec3 MofliAt() const { return mofli->GetTransform().Position(); }
    glm::vec3 WorldAt() const { return main->mofliBGRoot->Position(); }
    // One finger pressed at `from` and moved `steps` times by `step`, lifted unless told otherwise.
    void Stroke(glm::vec3 from, glm::vec3 step, int steps, bool lift = true, int finger = 1)
    {
        Touch(finger, engine::TouchAction::Down, from);
        for (int i = 1; i <= steps; ++i)
            Touch(finger, engine::TouchAction::Move, from + step * static_cast<float>(i));
        if (lift)
            Touch(finger, engine::TouchAction::Up, from + step * static_cast<float>(steps));
    }
};

// Failures are reported at the line in this helper, so `what` has to tell which check failed.
void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what, float within = NEAR)
{
    EXPECT_LT(glm::distance(got, want), within) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST(FindingScene, TheMofliExplainsUntilItsVoiceEndsThenRunsTheDrawnWayAndHides)
{
    FindingRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(CardSceneRun::PlayedCount("desc_0"), 1);
    EXPECT_FALSE(run.main->isPlaying);
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(&run.mofli->setsumeiMofli->GetGameObject())));
    EXPECT_TRUE(run.mofli->setsumeiMofli->isPlaying);
    // No hiding pose may be visible yet, since the Mofli has not run.
    for (const auto& pose : run.mofli->hide)
        EXPECT_FALSE(Shown(pose));
    ExpectNear(run.MofliAt(), glm::vec3(0.0f), "in the light while it explains");

    // The run starts on the frame the voice is over.
    ASSERT_TRUE(run.RunUntil([&] { return Shown(run.mofli->runL[0]); }));
    EXPECT_FALSE(run.mofli->setsumeiMofli->GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.main->isMofliMoving);
    EXPECT_FALSE(Shown(run.mofli->runR[0]));
    run.app.RunFrames(30); // the start pose's half second
    EXPECT_FALSE(Shown(run.mofli->runL[0]));
    EXPECT_TRUE(Shown(run.mofli->runL[1]));
    run.app.RunFrames(30); // half of the one-second run
    // The run covers 15 units in a second, or 0.25 in a frame, so 0.5 allows for two frames either
    // way.
    EXPECT_NEAR(run.MofliAt().x, -7.5f, 0.5f);
    EXPECT_FALSE(run.main->isPlaying);

    run.Play();
    ExpectNear(run.MofliAt(), glm::vec3(-15.0f, 0.0f, 0.0f), "15 units to the left");
    EXPECT_FALSE(run.main->isMofliMoving);
    EXPECT_FALSE(Shown(run.mofli->runL[1]));
    EXPECT_TRUE(Shown(run.mofli->hide[0]));
    EXPECT_FALSE(Shown(run.mofli->hide[1]));
}

TEST(FindingScene, ThirtyUnitsOfDragOutOfTheLightBringTheMofliToTheRimTheDragUncovers)
{
    FindingRun run;
    run.Play();
    Script({0.0});
    run.Stroke(ROW, LEFT, 14);
    run.Stroke(ROW, LEFT, 14);
    run.Stroke(ROW, LEFT, 1);
    // The strokes add up across lifted fingers: 14 + 14 + 1 = 29. The Mofli lay at -15 and is
    // carried along with the world, to -15 - 29 = -44.
    EXPECT_NEAR(run.main->targetPos.x, -29.0f, 0.01f);
    ExpectNear(run.MofliAt(), glm::vec3(-44.0f, 0.0f, 0.0f), "carried away by 29 units", 0.02f);

    // Brings the total to 30.5 and so past 30. The drag goes left, which uncovers the world on the
    // right, so the Mofli appears at x = 1, and one more unit to the left takes it to the centre.
    run.Stroke(ROW, LEFT * 1.5f, 1);
    ExpectNear(run.MofliAt(), glm::vec3(1.0f, 0.0f, 0.0f), "on the right of the light after 30.5 units");
    run.Stroke(ROW, LEFT, 1);
    ExpectNear(run.MofliAt(), glm::vec3(0.0f), "dragged into the light", 0.02f);

    // In the light the count starts again at every movement: wiggling on never moves it anywhere else.
    const glm::vec3 mofliPos = run.main->mofliPos;
    run.Touch(1, engine::TouchAction::Down, ROW);
    // 80 moves of 0.5 add up to 40 units, more than the 30 that would bring the Mofli to the rim.
    // The last move ends where the drag began, so the world is back in place as well.
    for (int i = 0; i < 80; ++i)
        run.Touch(1, engine::TouchAction::Move, ROW + LEFT * (i % 2 == 0 ? 0.5f : 0.0f));
    run.Touch(1, engine::TouchAction::Up, ROW);
    EXPECT_EQ(run.main->mofliPos, mofliPos);
    ExpectNear(run.MofliAt(), glm::vec3(0.0f), "still in the light", 0.02f);
}

TEST(FindingScene, AMovementTooShortForADirectionPutsTheMofliExactlyAtTheCentre)
{
    FindingRun run;
    run.Play();
    Script({0.0});
    run.Touch(1, engine::TouchAction::Down, ROW);
    run.Touch(1, engine::TouchAction::Move, ROW + LEFT);
    ExpectNear(run.MofliAt(), glm::vec3(-16.0f, 0.0f, 0.0f), "out of the light", 0.02f);
    // The distance is set to the limit by hand, so that the next movement, however small, makes
    // the Mofli move to the light.
    run.main->mofliDistanceTraveled = run.main->mofliDistanceTraveledThreshold;
    const glm::vec2 at = CardSceneRun::Pixel(ROW + LEFT);
    // Injected in pixels, because the step has to be far smaller than any ordinary drag: too short
    // to give a direction. Without one there is no side of the rim to choose, and the centre is
    // the answer.
    engine::Input::InjectTouch(1, engine::TouchAction::Move, at + glm::vec2(0.0002f, 0.0f));
    run.app.Frame();
    ExpectNear(run.MofliAt(), glm::vec3(0.0f), "at the centre", 1e-5f);
    run.Touch(1, engine::TouchAction::Up, ROW + LEFT);
}

TEST(FindingScene, EveryFifteenUnitsTheDecoyIsDrawnAgainAndPutOnTheRim)
{
    const struct
    {
        double pick; // the decoy drawn: 0 the frog, 0.5 the bird already in play
        int drawn;
    } cases[] = {{0.0, 0}, {0.5, 1}};
    // Each case loads its own scene, as the distance dragged and the decoy in play would otherwise
    // carry over.
    for (const auto& c : cases)
    {
        FindingRun run;
        run.Play();
        FindingFakeController* bird = run.Fake(1);
        ASSERT_EQ(run.main->curFakeController.Get(), bird);
        // Puts the bird into the state it has after being found. In the second case the same bird
        // is drawn again, and the checks below show that it is hidden and can be found anew.
        bird->isFound = true;
        bird->HideHideObject();
        bird->ShowDefaultObject();
        Script({0.0, 0.0, c.pick}); // r1 = r2 = 1, then the decoy
        // 14 units stay below the 15 that call for a new decoy; the next stroke makes it 15.5.
        run.Stroke(ROW, LEFT, 14);
        EXPECT_EQ(run.main->curFakeController.Get(), bird) << "after 14 units";
        run.Stroke(ROW, LEFT * 1.5f, 1);
        FindingFakeController* drawn = run.Fake(c.drawn);
        EXPECT_EQ(run.main->curFakeController.Get(), drawn) << c.drawn;
        ExpectNear(drawn->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f), "on the rim");
        EXPECT_TRUE(drawn->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Shown(drawn->hideObject));
        EXPECT_FALSE(Shown(drawn->defObject));
        EXPECT_FALSE(drawn->isFound);
        // The decoy that was not drawn must be off: in the first case the bird is switched off, in
        // the second the frog stays off.
        EXPECT_EQ(run.Fake(1 - c.drawn)->GetGameObject().ActiveSelf(), false) << c.drawn;
    }
}

TEST(FindingScene, ASecondFingerIsIgnoredAndLiftingItDoesNotEndTheDrag)
{
    FindingRun run;
    run.Play();
    Script({0.0});
    run.Touch(1, engine::TouchAction::Down, ROW);
    run.Touch(1, engine::TouchAction::Move, ROW + LEFT);
    const glm::vec3 other(-6.0f, -5.5f, 0.0f);
    // The second finger goes up by 3 units and is lifted while the first still rests. The
    // unchanged y shows that its movement is ignored.
    run.Stroke(other, glm::vec3(0.0f, 1.0f, 0.0f), 3, true, 2);
    EXPECT_NEAR(run.main->targetPos.x, -1.0f, 0.01f);
    EXPECT_NEAR(run.main->targetPos.y, 0.0f, 0.01f);
    // The first finger goes on from its own last point, so the world moves by one more unit, to
    // -2, and does not jump by the gap between the fingers.
    run.Touch(1, engine::TouchAction::Move, ROW + LEFT * 2.0f);
    EXPECT_NEAR(run.main->targetPos.x, -2.0f, 0.01f);
    ExpectNear(run.WorldAt(), glm::vec3(-2.0f, 0.0f, 0.0f), "the world follows the first finger", 0.02f);
    run.Touch(1, engine::TouchAction::Up, ROW + LEFT * 2.0f);
    EXPECT_FALSE(run.main->isTouching);
}

TEST(FindingScene, AFoundMofliCriesShowsItselfRunsOffAndDragsWaitMeanwhile)
{
    FindingRun run;
    run.Play();
    // Puts the Mofli under the light directly instead of dragging 30 units.
    run.main->SetMofliPosition(run.main->targetPos); // into the light
    run.app.Frame();
    Script({0.0, 0.0, 0.0, 0.5, 0.99}); // found voice, run voice, the run: right by 15, hiding pose 2
    run.Touch(1, engine::TouchAction::Down, ROW);
    run.Touch(1, engine::TouchAction::Move, ROW + LEFT);
    const glm::vec3 mofliAt = run.MofliAt();
    // Tapped with the second finger, because the first is still down and must stay down for the
    // drag that follows.
    run.Tap(mofliAt, 2);
    EXPECT_EQ(CardSceneRun::PlayedCount("found_"), 1);
    EXPECT_FALSE(run.main->isPlaying);
    EXPECT_TRUE(Shown(run.mofli->found));
    EXPECT_FALSE(Shown(run.mofli->hide[0]));
    // 80 frames are 1.33 seconds, just short of the 1.5 for which the found pose is held.
    run.app.RunFrames(80);
    EXPECT_EQ(CardSceneRun::PlayedCount("run_"), 0) << "the found pose holds for 1.5 s";

    ASSERT_TRUE(run.RunUntil([&] { return run.main->isMofliMoving; }));
    EXPECT_EQ(CardSceneRun::PlayedCount("run_"), 1);
    EXPECT_FALSE(Shown(run.mofli->found));
    EXPECT_TRUE(Shown(run.mofli->runR[0]));
    const glm::vec3 target = run.main->targetPos;
    const glm::vec3 world = run.WorldAt();
    // The finger keeps moving during the run, but neither the target nor the world may follow
    // until play resumes.
    for (int i = 2; i <= 20; ++i)
        run.Touch(1, engine::TouchAction::Move, ROW + LEFT * static_cast<float>(i));
    EXPECT_EQ(run.main->targetPos, target);
    EXPECT_EQ(run.WorldAt(), world);

    run.Play();
    // Measured from where the Mofli was found. An exact 15 also shows that the movement ignored
    // during the run is not made up for afterwards.
    ExpectNear(run.MofliAt(), mofliAt + glm::vec3(15.0f, 0.0f, 0.0f), "15 units to the right");
    EXPECT_TRUE(Shown(run.mofli->hide[2]));
    run.Touch(1, engine::TouchAction::Up, ROW + LEFT * 20.0f);
}

TEST(FindingScene, AFoundDecoySpeaksAndPlaysItsAnimationUntilTheVoiceEnds)
{
    FindingRun run;
    FindingFakeController* bird = run.Fake(1);
    const glm::vec3 at = bird->GetTransform().Position();
    ExpectNear(at, glm::vec3(-2.0f, -2.0f, 0.0f), "the drawn place");
    // Still during the explanation: the tap marks the bird as found but makes no sound, and the
    // mark stays when play begins, so the next tap is ignored too.
    run.Tap(at);
    EXPECT_TRUE(bird->isFound) << "marked while taps are not taken";
    run.Play();
    run.Tap(bird->GetTransform().Position());
    EXPECT_EQ(CardSceneRun::PlayedCount("fake_"), 0) << "ignored until it is drawn again";
    EXPECT_TRUE(run.main->isPlaying);

    // Clears the mark as a new draw would, so that the bird can be found.
    bird->Init();
    run.Tap(bird->GetTransform().Position());
    EXPECT_EQ(CardSceneRun::PlayedCount("fake_"), 1);
    // Play stops while the bird speaks. Both still pictures are hidden for that time so that only
    // its animation is seen.
    EXPECT_FALSE(run.main->isPlaying);
    EXPECT_FALSE(Shown(bird->hideObject));
    EXPECT_FALSE(Shown(bird->defObject));
    EXPECT_TRUE(bird->soc->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(bird->soc->isPlaying);
    // The end of the voice brings play back, together with the bird's ordinary picture.
    run.Play();
    EXPECT_FALSE(bird->soc->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(bird->defObject));
    EXPECT_FALSE(bird->isFound);
}

TEST(FindingScene, TheBackgroundTilesWrapAroundTheOriginByTwoTiles)
{
    FindingRun run;
    run.Play();
    const InfiniteBackground* background = engine::FindObjectOfType<InfiniteBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_NEAR(background->tileWidth, 26.0f, NEAR);
    EXPECT_NEAR(background->tileHeight, 20.0f, NEAR);
    // A tile moves with the world until it is too far out and then jumps by two tiles, 52 across
    // or 40 up and down. With an offset of 20, tile 1 comes to 13 + 20 = 33 and jumps to -19,
    // while tile 2 at -13 + 20 = 7 stays. The two axes wrap independently: in the third case tile
    // 1 also goes from 23 to -17 in height.
    const struct
    {
        glm::vec3 offset;
        glm::vec3 tile1; // the upper right tile, first at (13, 10)
        glm::vec3 tile2; // the lower left one, first at (-13, -10)
    } cases[] = {{{10.0f, 0.0f, 0.0f}, {23.0f, 10.0f, 0.0f}, {-3.0f, -10.0f, 0.0f}},
                 {{20.0f, 0.0f, 0.0f}, {-19.0f, 10.0f, 0.0f}, {7.0f, -10.0f, 0.0f}},
                 {{20.0f, 13.0f, 0.0f}, {-19.0f, -17.0f, 0.0f}, {7.0f, 3.0f, 0.0f}},
                 {{-20.0f, -13.0f, 0.0f}, {-7.0f, -3.0f, 0.0f}, {19.0f, 17.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        run.main->targetPos = c.offset;
        run.app.RunFrames(2);
        ExpectNear(background->backgroundTiles[1]->GetTransform().Position(), c.tile1, "tile 1");
        ExpectNear(background->backgroundTiles[2]->GetTransform().Position(), c.tile2, "tile 2");
        // Goes back to the start between the cases, so each one begins with the tiles at their
        // first places.
        run.main->targetPos = glm::vec3(0.0f);
        run.app.RunFrames(2);
    }
}

TEST(FindingScene, TheDarknessShowsTheWorldOnlyInsideTheLight)
{
    FindingRun run;
    run.Play();
    const std::shared_ptr<engine::Texture> shot = run.Shot();
    ASSERT_NE(shot, nullptr);
    const auto pixel = [&](glm::vec3 world)
    {
        const glm::vec2 at = CardSceneRun::Pixel(world);
        return shot->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    ASSERT_NE(engine::FindGameObject("Darkness"), nullptr);
    const engine::Color veil(0.043f, 0.043f, 0.137f); // the dark sprite's fill
    // The sum over the three colour channels, from 0 for the same colour to 3 for black against
    // white.
    const auto difference = [](engine::Color a, engine::Color b)
    { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    // These two points lie more than 4 units from the centre, so only the dark sprite shows there.
    // The last point is about 0.7 from the centre, inside the light, and must differ clearly.
    EXPECT_LT(difference(pixel({3.0f, -3.0f, 0.0f}), veil), 0.02f);
    EXPECT_LT(difference(pixel({-6.0f, 2.0f, 0.0f}), veil), 0.02f);
    EXPECT_GT(difference(pixel({0.5f, -0.5f, 0.0f}), veil), 0.3f) << "the meadow in the light";
}

TEST(FindingScene, TheNameButtonHidesTheTitleAndTheColourButtonBlacksOutTheMofli)
{
    FindingRun run;
    run.Play();
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title->Enabled());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());

    // The decoy is checked along with the Mofli, as both have to turn black. The sums leave out
    // alpha, so they say nothing about whether a sprite is transparent.
    auto* pose = run.mofli->hide[0]->GetComponent<engine::SpriteRenderer>();
    auto* decoy = run.Fake(1)->hideObject->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(pose->color, engine::Color::White());
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_EQ(pose->color.r + pose->color.g + pose->color.b, 0.0f);
    EXPECT_EQ(decoy->color.r + decoy->color.g + decoy->color.b, 0.0f);
    // A second click undoes the first. The settings outlast the scene, so they have to be off
    // again for the next test.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
}

} // namespace
