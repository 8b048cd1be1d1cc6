/*
 * Plays the Fukuwarai card, in which eight parts are dropped on a face, and checks what is on
 * offer, where parts end up and how one game leads to the next. FukuwaraiRun loads the scene and
 * gives the tests two ways through a game: real drags with Drag and Spot, or CompleteQuickly,
 * which hands the parts straight to the card. Games alternate between offering one face's eight
 * parts and offering one kind from every face. A new game can start only after a completion has
 * lasted a second, so tests wait for CanReset or run enough frames before going on.
 */
#include "cards/Fukuwarai/FukuwaraiBase.h"
#include "cards/Fukuwarai/FukuwaraiBasePart.h"
#include "cards/Fukuwarai/FukuwaraiMain.h"
#include "cards/Fukuwarai/FukuwaraiPart.h"
#include "cards/Fukuwarai/FukuwaraiPartElement.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Main = FukuwaraiMain;
// The enum values double as indices: the face picks an entry of `bases` and `PartsMap`, the kind
// an entry of `PartsList`.
constexpr int MOFLI = static_cast<int>(FukuwaraiBaseType::Mofli);
constexpr int NOSE = static_cast<int>(FukuwaraiPartsType::Nose);

// The helpers read `main` at every call, so a test may point it at another FukuwaraiMain and go on
// using them.
struct FukuwaraiRun : CardSceneRun
{
    Main* main = nullptr;

    FukuwaraiRun()
    {
        EXPECT_TRUE(loader.LoadScene("Fukuwarai"));
        EXPECT_TRUE(RunUntilPlaying());
        main = Main::Instance();
    }
    ~FukuwaraiRun() { engine::Random::Replace(nullptr); }

    FukuwaraiPartElement& Part(int face, int kind) { return *main->parts->PartsMap[face]->PartsList[kind]; }
    // Follows the current game: after NextGame this is a different object, so a reference taken
    // earlier still means the old face.
    FukuwaraiBase& Face() { return *main->bases[static_cast<std::size_t>(main->CurrentBaseType())]; }
    glm::vec3 FaceAt() { return Face().GetTransform().Position(); }
    static glm::vec3 At(const FukuwaraiPartElement& part) { return part.GetTransform().Position(); }
    static bool Shown(const FukuwaraiPartElement& part) { return part.GetGameObject().ActiveSelf(); }
    // The parts on offer now, in face then kind order.
    std::vector<FukuwaraiPartElement*> Offered()
    {
        // With one face on offer the index in this list equals the kind; with one kind on offer
        // from every face it equals the face. Tests rely on both.
        std::vector<FukuwaraiPartElement*> shown;
        for (const auto& face : main->parts->PartsMap)
            for (const auto& part : face->PartsList)
                if (Shown(*part))
                    shown.push_back(part.Get());
        return shown;
    }

    // Presses the part, moves the finger to `to` over half a second, waits for the body and lets go.
    void Drag(const FukuwaraiPartElement& part, glm::vec3 to)
    {
        // The start is stored before the press because the part follows the finger, and the steps
        // must be measured from a fixed point. The last step, 30/30, lands exactly on `to`.
        const glm::vec3 from = At(part);
        Touch(1, engine::TouchAction::Down, from);
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
        app.RunFrames(20);
        Touch(1, engine::TouchAction::Up, to);
    }
    // Where the i-th part is dropped on the face: a small ring inside the face area.
    glm::vec3 Spot(int i)
    {
        // 0.785 radians is about 45 degrees, so indices 0 to 7 go once round the ring without
        // repeating a place. Index 2, for example, gives 1.57 radians and a spot 1.2 straight
        // above the face's position.
        const float a = static_cast<float>(i) * 0.785f;
        return FaceAt() + glm::vec3(1.2f * std::cos(a), 1.2f * std::sin(a), 0.0f);
    }
    // Places the offered parts one by one through the card's own bookkeeping, and waits until a reset is allowed.
    void CompleteQuickly()
    {
        // An ASSERT in here leaves only this helper, not the calling test, which then carries on
        // with an unfinished game.
        for (int i = 0; i < FUKUWARAI_PARTS_COUNT; ++i)
        {
            std::vector<FukuwaraiPartElement*> offered = Offered();
            ASSERT_FALSE(offered.empty());
            FukuwaraiPartElement& part = *offered.front();
            // Hidden before it is added, since the eighth AddElement completes the game and
            // completion shows the placed parts again. Hiding afterwards would take the last one
            // away.
            part.GetGameObject().SetActive(false);
            main->AddElement(part);
        }
        ASSERT_EQ(main->CurrentState(), Main::State::Complete);
        // 70 frames pass the one-second wait, which is 60 frames, with some to spare.
        app.RunFrames(70);
        ASSERT_TRUE(main->CanReset());
    }
};

} // namespace

TEST(Fukuwarai, TheFirstGameIsTheMofliFaceWithAllEightOfItsPartsOnTheLayoutPoints)
{
    FukuwaraiRun run;
    EXPECT_EQ(run.main->CurrentBaseType(), FukuwaraiBaseType::Mofli);
    EXPECT_EQ(run.main->CurrentGameType(), Main::GameType::SelectFromBaseType);
    EXPECT_EQ(run.main->CurrentState(), Main::State::Play);
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(run.main->bases[face]->GetGameObject().ActiveSelf(), face == MOFLI);
    // The size is asserted first because the loop indexes the list. As one face is on offer, entry
    // `kind` must be that face's part of the same kind, lying on the layout point with the same
    // index.
    const std::vector<FukuwaraiPartElement*> offered = run.Offered();
    ASSERT_EQ(offered.size(), 8u);
    for (int kind = 0; kind < 8; ++kind)
    {
        EXPECT_EQ(offered[kind], &run.Part(MOFLI, kind));
        const glm::vec3 point = run.main->parts->pointArray[kind]->GetTransform().Position();
        EXPECT_LT(glm::distance(FukuwaraiRun::At(*offered[kind]), point), 0.05f);
    }
    // This order matters in the one-kind games, which ask for the kinds in turn: left eyes first,
    // noses last.
    EXPECT_EQ(run.main->PartsOrder.front(), FukuwaraiPartsType::EyeL);
    EXPECT_EQ(run.main->PartsOrder.back(), FukuwaraiPartsType::Nose);
}

TEST(Fukuwarai, APartLetGoOutsideTheFaceStaysVisibleWhereItFellAndCanBeDraggedAgain)
{
    FukuwaraiRun run;
    FukuwaraiPartElement& part = run.Part(MOFLI, 0);
    // The offset is well beyond the ring of radius 1.2 that Spot uses for drops on the face.
    const glm::vec3 away = run.FaceAt() + glm::vec3(4.2f, 3.4f, 0.0f);
    run.Drag(part, away);
    // Half a second is left after the release, so a part that slid or jumped back would be
    // noticed. The tolerance of 0.3 allows for the body trailing the finger a little.
    run.app.RunFrames(30);
    EXPECT_TRUE(FukuwaraiRun::Shown(part));
    EXPECT_FALSE(part.IsEnter());
    EXPECT_LT(glm::distance(FukuwaraiRun::At(part), away), 0.3f);
    EXPECT_TRUE(run.main->Elements.empty());
    // Eight units to the left takes the part from 4.2 right of the face to 3.8 left of it, at the
    // same height. A part that could no longer be dragged would miss this by far.
    const glm::vec3 further = away + glm::vec3(-8.0f, 0.0f, 0.0f);
    run.Drag(part, further);
    run.app.RunFrames(30);
    EXPECT_LT(glm::distance(FukuwaraiRun::At(part), further), 0.3f);
}

TEST(Fukuwarai, TheEighthPartShowsEveryPartWhereItFellSwitchesTheDragsOffAndWobblesThem)
{
    FukuwaraiRun run;
    // Each position is noted straight after the release, while the part is hidden or just
    // completing the game. They are compared later to prove that showing the parts again doesn't
    // move them.
    std::vector<glm::vec3> drops;
    for (int kind = 0; kind < 8; ++kind)
    {
        FukuwaraiPartElement& part = run.Part(MOFLI, kind);
        run.Drag(part, run.Spot(kind));
        drops.push_back(FukuwaraiRun::At(part));
        // The eighth part is left out because it completes the game and so is visible at once.
        if (kind < 7)
        {
            EXPECT_FALSE(FukuwaraiRun::Shown(part)) << "a placed part vanishes";
            EXPECT_EQ(run.main->CurrentState(), Main::State::Play);
        }
    }
    ASSERT_EQ(run.main->CurrentState(), Main::State::Complete);
    EXPECT_EQ(CardSceneRun::PlayedCount("complete"), 1);
    EXPECT_FALSE(run.Face().scaleBegin->Enabled());
    ASSERT_EQ(run.main->Elements.size(), 8u);
    for (int kind = 0; kind < 8; ++kind)
    {
        const FukuwaraiPartElement& part = run.Part(MOFLI, kind);
        EXPECT_EQ(run.main->Elements[kind].Get(), &part) << "in placing order";
        EXPECT_TRUE(FukuwaraiRun::Shown(part));
        EXPECT_LT(glm::distance(FukuwaraiRun::At(part), drops[kind]), 1e-3f);
        EXPECT_FALSE(part.dragable->Enabled());
        // Euler angles are read in the range 0 to 360, so a tilt of -10 appears as 350.
        EXPECT_NEAR(part.GetTransform().EulerAngles().z, 350.0f, 0.01f) << "tilted to -10 at once";
    }
    // The checks sit on both sides of the half-second mark: after 29 frames the tilt is unchanged,
    // after 31 it has flipped. Neither depends on which exact frame makes the change.
    run.app.RunFrames(29);
    EXPECT_NEAR(run.Part(MOFLI, 0).GetTransform().EulerAngles().z, 350.0f, 0.01f);
    run.app.RunFrames(2);
    EXPECT_NEAR(run.Part(MOFLI, 0).GetTransform().EulerAngles().z, 10.0f, 0.01f) << "+10 half a second later";
}

TEST(Fukuwarai, TouchesInTheFirstSecondOfTheCompletionDoNothingAndOneAfterStartsTheNextGame)
{
    FukuwaraiRun run;
    // The next face is drawn at random, and the seed makes the same one come up on every run.
    engine::Random::Seed(5);
    for (int kind = 0; kind < 8; ++kind)
        run.Drag(run.Part(MOFLI, kind), run.Spot(kind));
    ASSERT_EQ(run.main->CurrentState(), Main::State::Complete);
    // Both early taps fall within the first 60 frames: 20 frames of waiting before the first, 20
    // more before the second, plus those spent on the taps. The last wait takes the total past a
    // second.
    run.app.RunFrames(20);
    run.Tap(run.FaceAt());
    run.app.RunFrames(20);
    run.Tap(run.FaceAt() + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(run.main->CurrentState(), Main::State::Complete) << "under a second";
    EXPECT_FALSE(run.main->CanReset());
    run.app.RunFrames(20);
    ASSERT_TRUE(run.main->CanReset());
    run.Tap(run.FaceAt() + glm::vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(run.main->CurrentState(), Main::State::Play);
    EXPECT_EQ(run.main->CurrentGameType(), Main::GameType::SelectFromPartsType);
    EXPECT_NE(run.main->CurrentBaseType(), FukuwaraiBaseType::Mofli);
    EXPECT_TRUE(run.main->Elements.empty());
    EXPECT_TRUE(run.Face().scaleBegin->Enabled());
    // The Mofli parts are checked although another face is current now, because their drags were
    // the ones switched off at the completion.
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_TRUE(run.Part(MOFLI, kind).dragable->Enabled()) << "the drags are back for later games";
    const std::vector<FukuwaraiPartElement*> offered = run.Offered();
    ASSERT_EQ(offered.size(), 6u) << "the left eyes of every face";
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(offered[face], &run.Part(face, static_cast<int>(FukuwaraiPartsType::EyeL)));
}

TEST(Fukuwarai, OverSeveralGamesTheTypesAlternateAndAFaceNeverComesTwiceInARow)
{
    FukuwaraiRun run;
    engine::Random::Seed(11);
    // Type and face of the previous game are kept for comparison and renewed at the end of each
    // round, so every game is checked against its direct predecessor.
    Main::GameType type = run.main->CurrentGameType();
    FukuwaraiBaseType face = run.main->CurrentBaseType();
    for (int game = 0; game < 8; ++game)
    {
        SCOPED_TRACE(game);
        run.CompleteQuickly();
        run.main->NextGame();
        EXPECT_NE(run.main->CurrentGameType(), type);
        EXPECT_NE(run.main->CurrentBaseType(), face);
        EXPECT_TRUE(run.Face().GetGameObject().ActiveSelf());
        type = run.main->CurrentGameType();
        face = run.main->CurrentBaseType();
    }
}

TEST(Fukuwarai, InTheOneKindModeTheUnchosenNosesStayThroughTheCompletionAndGoAtTheNextGame)
{
    FukuwaraiRun run;
    // The first game offers a whole face. Since the types alternate, completing it is the way to
    // reach a one-kind game.
    run.CompleteQuickly();
    run.main->NextGame();
    ASSERT_EQ(run.main->CurrentGameType(), Main::GameType::SelectFromPartsType);
    const int face = static_cast<int>(run.main->CurrentBaseType());
    // Seven steps cover every kind but the nose, which comes last and behaves differently, so it
    // is dragged after the loop.
    for (int step = 0; step < 7; ++step)
    {
        const int kind = static_cast<int>(run.main->PartsOrder[step]);
        // `(face + 1) % 6` is simply some other face, wrapping from 5 to 0. It stands for the
        // versions that aren't chosen.
        EXPECT_TRUE(FukuwaraiRun::Shown(run.Part((face + 1) % 6, kind))) << "every face's version is offered";
        FukuwaraiPartElement& own = run.Part(face, kind);
        run.Drag(own, run.Spot(step));
        EXPECT_FALSE(FukuwaraiRun::Shown(own));
        EXPECT_FALSE(FukuwaraiRun::Shown(run.Part((face + 1) % 6, kind))) << "the unchosen ones go";
    }
    run.Drag(run.Part(face, NOSE), run.Spot(7));
    ASSERT_EQ(run.main->CurrentState(), Main::State::Complete);
    // The wait goes beyond the moment when a reset becomes possible, to show that time alone
    // doesn't remove the noses.
    run.app.RunFrames(70);
    for (int other = 0; other < 6; ++other)
        EXPECT_TRUE(FukuwaraiRun::Shown(run.Part(other, NOSE))) << other;
    run.main->NextGame();
    const int next = static_cast<int>(run.main->CurrentBaseType());
    // The next game offers a single face's parts again, so exactly one nose may remain: that of
    // the new face.
    for (int other = 0; other < 6; ++other)
        EXPECT_EQ(FukuwaraiRun::Shown(run.Part(other, NOSE)), other == next) << other;
}

TEST(Fukuwarai, TheNKeyDoesNothingBeforeTheFirstCompletionAndStartsTheNextGameAfterIt)
{
    FukuwaraiRun run;
    // The key is held for one frame and released for another, so the card sees a complete press
    // and a later call counts as a new one.
    const auto pressN = [&]
    {
        engine::Input::InjectKey("n", true);
        run.app.Frame();
        engine::Input::InjectKey("n", false);
        run.app.Frame();
    };
    pressN();
    EXPECT_EQ(run.main->CurrentBaseType(), FukuwaraiBaseType::Mofli);
    EXPECT_EQ(run.main->CurrentGameType(), Main::GameType::SelectFromBaseType);
    EXPECT_EQ(run.Offered().size(), 8u);
    run.CompleteQuickly();
    pressN();
    EXPECT_EQ(run.main->CurrentState(), Main::State::Play);
    EXPECT_EQ(run.main->CurrentGameType(), Main::GameType::SelectFromPartsType);
}

TEST(Fukuwarai, AOneFaceCardLogsItsErrorAndRestartsOnTheSameFace)
{
    FukuwaraiRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    // The scene's own FukuwaraiMain is switched off first, so that the one built below can take
    // its place as the instance.
    run.main->SetEnabled(false);
    engine::GameObject& object = engine::GameObject::Create("OneFace");
    // The object stays inactive while its fields are filled, because the component examines its
    // faces when it is activated. Activated earlier, it would find none.
    object.SetActive(false);
    Main& lone = object.AddComponent<Main>();
    lone.bases.push_back(run.main->bases[MOFLI]);
    lone.parts = run.main->parts;
    object.SetActive(true);
    EXPECT_TRUE(CardSceneRun::Logged(log, "FukuwaraiMain OneFace: 1 faces, the next game needs another"));
    run.app.Frame();
    ASSERT_EQ(Main::Instance(), &lone);
    // From here the helpers work on the one-face card. It borrows the scene's parts, so Offered
    // and CompleteQuickly need no change.
    run.main = &lone;
    run.CompleteQuickly();
    lone.NextGame();
    EXPECT_EQ(lone.CurrentState(), Main::State::Play);
    EXPECT_EQ(lone.CurrentBaseType(), FukuwaraiBaseType::Mofli) << "no other face to draw";
    // The type still changes, although the face can't.
    EXPECT_EQ(lone.CurrentGameType(), Main::GameType::SelectFromPartsType);
}

TEST(Fukuwarai, AFaceWithoutAllItsPartsAndTooFewPlacesAreLoggedAndSkipped)
{
    FukuwaraiRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("Short");
    object.SetActive(false);
    FukuwaraiPart& store = object.AddComponent<FukuwaraiPart>();
    engine::GameObject& faceObject = engine::GameObject::Create("Face");
    FukuwaraiBasePart& face = faceObject.AddComponent<FukuwaraiBasePart>();
    // The shortened list belongs to this face alone, so the scene's list keeps its eight entries.
    // The parts themselves are shared with the scene.
    face.PartsList = run.main->parts->PartsMap[MOFLI]->PartsList;
    face.PartsList.pop_back();
    store.PartsMap.emplace_back(&face);
    store.pointArray.assign(run.main->parts->pointArray.begin(), run.main->parts->pointArray.begin() + 3);
    object.SetActive(true);
    EXPECT_TRUE(CardSceneRun::Logged(log, "FukuwaraiPart Short: face 0 lacks 1 of its parts"));
    EXPECT_TRUE(CardSceneRun::Logged(log, "FukuwaraiPart Short: 3 places for 8 parts"));
    store.InitByBaseType(FukuwaraiBaseType::Dog);
    int shown = 0;
    // These parts were on show for the scene's first game. A count of 3 therefore also proves that
    // the ones without a place were hidden.
    for (const auto& part : face.PartsList)
        shown += FukuwaraiRun::Shown(*part);
    EXPECT_EQ(shown, 3) << "only the parts with a place";
    // This kind is the one the shortened list lacks, so the call must get past the gap, and the
    // lookup after it must give null.
    store.InitByPartsType(FukuwaraiPartsType::Nose);
    EXPECT_EQ(face.EnableParts(FukuwaraiPartsType::Nose), nullptr);
}

TEST(Fukuwarai, TheToolBarHidesTheTitleAndTurnsTheFacesAndPartsBlack)
{
    FukuwaraiRun run;
    // The names tell the helper which objects of this card have to turn black.
    ExpectNameAndColourButtonsAct(run, {"Face", "Parts"});
}
