/*
 * Plays the Scratch card's scene with simulated touches and frames and checks its rules from
 * outside. ScratchRun loads the scene, optionally with scripted random draws so that a known area
 * holds the target's twin, and then gives the tests areas, markers and rubbing gestures. A test
 * rubs markers or forces a main state, then reads area states, cover pixels and the sounds
 * recorded by the shared mixer. The random source and the mixer are shared beyond one run, so the
 * fixture resets the mixer after loading and drops its script before the test body starts.
 */
#include "cards/Scratch/ScratchArea.h"
#include "cards/Scratch/ScratchAreaMarker.h"
#include "cards/Scratch/ScratchAreaSoundPlayer.h"
#include "cards/Scratch/ScratchCharacter.h"
#include "cards/Scratch/ScratchMain.h"
#include "cards/Scratch/ScratchPointer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "paint/SmudgelCustom.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Kind = ScratchCharacter::ScratchCharacterType;
using AreaState = ScratchArea::ScratchAreaState;
using MainState = ScratchMain::ScratchMainState;

struct ScratchRun : CardSceneRun
{
    engine::AnimatorSystem animation{app}; // the sparkles; the harness itself runs no animators
    ScratchMain* main = nullptr;

    // `draws` decide the first game: the target's template, the twin's area, then the other areas' templates.
    explicit ScratchRun(std::vector<double> draws = {})
    {
        // Must come before the scene loads, because the first game is dealt during the load. With
        // no draws given, the current random source stays in place.
        if (!draws.empty())
            engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
        EXPECT_TRUE(loader.LoadScene("Scratch"));
        EXPECT_TRUE(RunUntilPlaying());
        app.Frame();
        ExpectNoErrors(log);
        // The one-error test counts with a plain CaptureLog, which relies on logging being on once
        // the scene has loaded.
        engine::Log::SetEnabled(true);
        main = engine::FindObjectOfType<ScratchMain>();
        engine::Random::Replace(nullptr);
        // Forgets sounds from the load, so that later PlayedCount checks see only what the test
        // caused.
        engine::AudioMixer::Shared().Reset();
    }
    // Keeps a script from reaching the next test, since the random source is shared.
    ~ScratchRun() { engine::Random::Replace(nullptr); }
    ScratchArea& Area(int i) const { return *main->_scratchAreas[static_cast<std::size_t>(i)]; }
    glm::vec3 Marker(int area, int marker) const
    {
        return Area(area)._markers[static_cast<std::size_t>(marker)]->GetTransform().Position();
    }
    // Down on the first point, a move over each of the others, and up on the last.
    void Rub(const std::vector<glm::vec3>& points)
    {
        // The list must hold at least one point, as front() and back() are undefined on an empty
        // vector. A single point gives a press and a lift with no move.
        Touch(1, engine::TouchAction::Down, points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            Touch(1, engine::TouchAction::Move, points[i]);
        Touch(1, engine::TouchAction::Up, points.back());
    }
    // The range leaves out `to`: Markers(1, 0, 4) gives markers 0, 1, 2 and 3.
    std::vector<glm::vec3> Markers(int area, int from, int to) const
    {
        std::vector<glm::vec3> points;
        for (int j = from; j < to; ++j)
            points.push_back(Marker(area, j));
        return points;
    }
    // Rubs twelve markers where ten are enough, so the area is already due to open while the
    // finger is still moving.
    void Open(int area) { Rub(Markers(area, 0, 12)); }
    static std::vector<std::uint8_t> Pixels(const ScratchArea& area)
    {
        // Copied out, so a snapshot keeps its bytes when the cover is painted on later.
        const auto pixels = area._smudgel->Pixels();
        return {pixels.begin(), pixels.end()};
    }
};

// Target HatenaA; its twin in area 2; areas 0 and 1 hold the first template of another kind.
const std::vector<double> TWIN_IN_AREA_2{0.0, 0.9, 0.0, 0.0};

} // namespace

TEST(ScratchMain, AnAreaOpensAtExactlyTenRubbedMarkersAndNotBetweenThem)
{
    ScratchRun run(TWIN_IN_AREA_2);
    ScratchArea& area = run.Area(0);
    ASSERT_EQ(area._markers.size(), 12u);
    ASSERT_EQ(area._scratchedCount, 10);
    // The press itself rubs marker 0, so the eight moves below bring the count to nine, one short
    // of opening.
    run.Touch(1, engine::TouchAction::Down, run.Marker(0, 0));
    EXPECT_EQ(run.main->_curState, MainState::Play) << "the first rub on an area starts the game";
    EXPECT_EQ(area.TouchedMarkers(), 1) << "a marker rubbed in Start counts";
    for (int j = 1; j < 9; ++j)
        run.Touch(1, engine::TouchAction::Move, run.Marker(0, j));
    EXPECT_EQ(area.TouchedMarkers(), 9);
    // Back and forth between the markers, never on one.
    const glm::vec3 centre = area.GetTransform().Position();
    // x flips between 0.6 and -0.6 while y runs through 1.1, 0 and -1.1, giving six points in the
    // gaps. The count must stay at nine however long the finger rubs there.
    for (int k = 0; k < 20; ++k)
        run.Touch(1, engine::TouchAction::Move, centre + glm::vec3(k % 2 ? -0.6f : 0.6f, 1.1f - 1.1f * (k % 3), 0.0f));
    EXPECT_EQ(area.TouchedMarkers(), 9);
    EXPECT_EQ(area.CurState(), AreaState::Play);
    // Marker 9 is the tenth. Area 0 does not hold the twin, so opening it plays "wrong".
    run.Touch(1, engine::TouchAction::Move, run.Marker(0, 9));
    run.app.Frame();
    EXPECT_EQ(area.CurState(), AreaState::Complete);
    EXPECT_EQ(CardSceneRun::PlayedCount("wrong"), 1);
    run.Touch(1, engine::TouchAction::Up, run.Marker(0, 9));
}

TEST(ScratchMain, TheSingleHitTestReportsTheMarkerInsideTheAreasCollider)
{
    ScratchRun run(TWIN_IN_AREA_2);
    run.Touch(1, engine::TouchAction::Down, run.Marker(1, 4));
    const auto all = ScratchPointer::All();
    bool area = false;
    for (const auto& hit : all)
        area = area || hit.collider->GetComponent<ScratchArea>();
    EXPECT_TRUE(area) << "the area's collider lies under the marker too";
    // Both colliders lie under the finger, but the single hit has to be the marker. If the area
    // came first, the move below would mark nothing.
    const engine::RaycastHit2D first = ScratchPointer::First();
    ASSERT_NE(first.collider, nullptr);
    EXPECT_EQ(first.collider->GetComponent<ScratchAreaMarker>(), run.Area(1)._markers[4].Get());
    run.Touch(1, engine::TouchAction::Move, run.Marker(1, 5));
    EXPECT_TRUE(run.Area(1)._markers[5]->IsTouched) << "in Play, the single-hit test marks it";
    run.Touch(1, engine::TouchAction::Up, run.Marker(1, 5));
}

TEST(ScratchArea, AnOpenWrongAreaTakesNoMoreScratchingOrSoundWhileTheOthersStillDo)
{
    ScratchRun run(TWIN_IN_AREA_2);
    run.Open(0);
    ScratchArea& wrong = run.Area(0);
    ASSERT_EQ(wrong.CurState(), AreaState::Complete);
    EXPECT_EQ(run.main->_curState, MainState::Play);
    EXPECT_FALSE(wrong._smudgel->enableMouse);
    EXPECT_FALSE(wrong._soundPlayer->IsPlaying);
    EXPECT_EQ(wrong.CurCharacter()->_soc->seqObjName, "wrong");
    // Lets forty frames pass before the snapshot, so the comparison covers only the second rub.
    run.app.RunFrames(40);
    const std::vector<std::uint8_t> before = ScratchRun::Pixels(wrong);
    // Opening the area made rubbing sounds of its own, so the count starts again from zero here.
    engine::AudioMixer::Shared().Reset();
    run.Rub(run.Markers(0, 0, 12));
    run.app.Frame();
    EXPECT_EQ(ScratchRun::Pixels(wrong), before) << "the open cover takes no more rubbing";
    EXPECT_EQ(CardSceneRun::PlayedCount("scratch_"), 0);

    ScratchArea& other = run.Area(1);
    const std::vector<std::uint8_t> otherBefore = ScratchRun::Pixels(other);
    // Four markers are well short of ten, so this area paints and sounds but stays in Play.
    run.Rub(run.Markers(1, 0, 4));
    run.app.Frame();
    EXPECT_NE(ScratchRun::Pixels(other), otherBefore);
    EXPECT_GE(CardSceneRun::PlayedCount("scratch_"), 1);
    EXPECT_EQ(other.CurState(), AreaState::Play);
}

TEST(ScratchArea, RubbingSoundsFollowOneAnotherWhileTheFingerRubs)
{
    ScratchRun run(TWIN_IN_AREA_2);
    std::vector<glm::vec3> points;
    // Uses two of the gap offsets from the opening test. An area that opened would fall silent and
    // spoil the count.
    for (int k = 0; k < 90; ++k)
        points.push_back(run.Area(1).GetTransform().Position() + glm::vec3(k % 2 ? -0.6f : 0.6f, 1.1f, 0.0f));
    run.Rub(points);
    EXPECT_GE(CardSceneRun::PlayedCount("scratch_"), 3) << "a second and a half of rubbing";
    const int played = CardSceneRun::PlayedCount("scratch_");
    run.app.RunFrames(60);
    EXPECT_EQ(CardSceneRun::PlayedCount("scratch_"), played) << "none after the finger lifts";
}

TEST(ScratchMain, TheTargetsTwinLiesInExactlyOneAreaAndTheOthersNeverHoldItsKind)
{
    ScratchRun run;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        engine::Random::Seed(seed);
        // Entering Start deals a new game, so each seed checks a fresh target and three fresh
        // areas.
        run.main->ChangeState(MainState::Start);
        const Kind target = run.main->_curCharacter->CharacterType();
        int twins = 0;
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NE(run.Area(i).CurCharacter(), nullptr);
            // The comparison adds 1 for a match and 0 otherwise, so a total of 1 means one twin
            // and no other area with the target's kind.
            twins += run.Area(i).CurCharacter()->CharacterType() == target;
        }
        EXPECT_EQ(twins, 1) << seed;
        run.app.Frame();
    }
    int live = 0;
    for (const auto* character : engine::FindObjectsOfType<ScratchCharacter>())
        live += character != nullptr;
    // One target plus one character in each of three areas makes four. Characters left from the
    // forty earlier games would raise the count.
    EXPECT_EQ(live, 4) << "each new game removes the last one's characters";
}

TEST(ScratchMain, InCompleteATapStartsTheNextGameAtOnceAndOtherwiseTenSecondsDo)
{
    ScratchRun run(TWIN_IN_AREA_2);
    // Area 2 holds the twin, so opening it completes the whole game and puts the three areas in
    // End.
    run.Open(2);
    ASSERT_EQ(run.main->_curState, MainState::Complete);
    EXPECT_EQ(run.main->_curCharacter->_soc->seqObjName, "right");
    EXPECT_EQ(run.Area(2).CurCharacter()->_soc->seqObjName, "right");
    EXPECT_EQ(CardSceneRun::PlayedCount("right"), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.Area(i).CurState(), AreaState::End);
    // Half a second at sixty frames a second, far from the ten-second limit, so the change below
    // comes from the tap.
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Down, {0.0f, -6.8f, 0.0f});
    EXPECT_EQ(run.main->_curState, MainState::Start);
    run.Touch(1, engine::TouchAction::Up, {0.0f, -6.8f, 0.0f});

    // Enters Complete directly, with no touch, so that only the timer can end it.
    run.main->ChangeState(MainState::Complete);
    // 590 frames are about 9.8 seconds, just short of the limit. The twenty more below make 610,
    // about 10.2 seconds, just past it.
    run.app.RunFrames(9 * 60 + 50);
    EXPECT_EQ(run.main->_curState, MainState::Complete);
    run.app.RunFrames(20);
    EXPECT_EQ(run.main->_curState, MainState::Start);
}

TEST(ScratchArea, ThePainterStopsInCompleteAndEndAndTheFullCoverReturnsAtStart)
{
    ScratchRun run(TWIN_IN_AREA_2);
    // Six markers wipe part of the cover without opening area 1.
    run.Rub(run.Markers(1, 0, 6));
    // One finger opens the right area and, still down, goes on over another: a press would start a new game.
    run.Touch(1, engine::TouchAction::Down, run.Marker(2, 0));
    for (int j = 1; j < 10; ++j)
        run.Touch(1, engine::TouchAction::Move, run.Marker(2, j));
    run.app.Frame();
    ASSERT_EQ(run.main->_curState, MainState::Complete);
    ASSERT_EQ(run.Area(1).CurState(), AreaState::End);
    const std::vector<std::uint8_t> rubbed = ScratchRun::Pixels(run.Area(1));
    const Color32 cover = run.Area(1)._smudgel->clearColor;
    EXPECT_EQ(cover, Color32(0xc0, 0xc0, 0xc8, 255));
    bool uncovered = false;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3. The cover colour is
    // opaque, and alpha 0 therefore marks a wiped pixel.
    for (std::size_t p = 3; p < rubbed.size(); p += 4)
        uncovered = uncovered || rubbed[p] == 0;
    EXPECT_TRUE(uncovered) << "the rub wiped part of the cover away";
    // These are the six markers not rubbed before. If End still took rubbing, they would change
    // the pixels compared below.
    for (int j = 6; j < 12; ++j)
        run.Touch(1, engine::TouchAction::Move, run.Marker(1, j));
    run.app.Frame();
    EXPECT_EQ(ScratchRun::Pixels(run.Area(1)), rubbed) << "no painting in End";
    EXPECT_EQ(run.main->_curState, MainState::Complete);
    run.Touch(1, engine::TouchAction::Up, run.Marker(1, 11));

    run.main->ChangeState(MainState::Start);
    const auto pixels = run.Area(1)._smudgel->Pixels();
    for (std::size_t p = 0; p + 3 < pixels.size(); p += 4)
        ASSERT_EQ(Color32(pixels[p], pixels[p + 1], pixels[p + 2], pixels[p + 3]), cover) << p / 4;
    EXPECT_TRUE(run.Area(1)._smudgel->enableMouse);
    EXPECT_TRUE(run.Area(1)._flareEffect->GetGameObject().ActiveSelf());
}

TEST(ScratchMain, TemplatesOfASingleKindLeaveTheAreasEmptyWithOneError)
{
    ScratchRun run;
    // The target takes the only template, which leaves no other kind for the areas.
    run.main->_characterPrefabs.resize(1);
    engine::CaptureLog log;
    // Two deals fail in the same way, yet only one error may be logged.
    run.main->ChangeState(MainState::Start);
    run.main->ChangeState(MainState::Start);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.Area(i).CurCharacter(), nullptr);
    ASSERT_NE(run.main->_curCharacter.Get(), nullptr);
    // Runs ordinary frames with no character in the areas before one is opened.
    run.app.RunFrames(5);
    run.Open(0);
    EXPECT_EQ(run.Area(0).CurState(), AreaState::Complete) << "an empty area opens as a wrong one";
    EXPECT_EQ(run.main->_curState, MainState::Play);
}

TEST(ScratchMain, TheToolBarsNameAndColourButtonsAct)
{
    ScratchRun run;
    // Passes the scene paths of the target and the three area cards to the shared tool bar check.
    ExpectNameAndColourButtonsAct(run, {"Target", "Areas/Area0/Card", "Areas/Area1/Card", "Areas/Area2/Card"});
}
