/*
 * Plays a card on which glasses are dragged from a shelf onto a face, and checks what the face
 * shows afterwards. MeganeRun loads the scene, lets it settle and hands the tests its main object;
 * they then send touches by world position or call the card's methods directly. The index of the
 * active face stands for the card's state, and an icon's isSelected and sprite visibility tell
 * whether that pair is being worn. Shelf positions have to be read before the first drag, since
 * the return of a pair is measured against them.
 */
#include "cards/Megane/MeganeFace.h"
#include "cards/Megane/MeganeIcon.h"
#include "cards/Megane/MeganeMain.h"
#include "cards/Megane/MeganeMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace
{

using State = MeganeMain::MeganeState;

struct MeganeRun : CardSceneRun
{
    MeganeMain* main = nullptr;

    MeganeRun()
    {
        EXPECT_TRUE(loader.LoadScene("Megane"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(120);
        main = engine::FindObjectOfType<MeganeMain>();
    }
    MeganeIcon& Icon(const std::string& state) const
    {
        return *engine::FindGameObject("Glasses_" + state)->GetComponent<MeganeIcon>();
    }
    // The selector's index is compared with MeganeState values throughout, so the order of the
    // faces in objArray must match the enum.
    int Face() const { return main->mofli->faceAOS->CurObjIndex(); }
    // Drags the icon by finger from its shelf and lets go at `to`.
    void DragTo(MeganeIcon& icon, glm::vec3 to)
    {
        const glm::vec3 from = icon.GetTransform().Position();
        Touch(1, engine::TouchAction::Down, from);
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
        app.RunFrames(30);
        // The release is sent where the icon has come to rest after the 30 frames, not at `to`, so
        // the finger is still on it if it stopped elsewhere.
        Touch(1, engine::TouchAction::Up, icon.GetTransform().Position());
    }
    static bool Shown(const MeganeIcon& icon) { return icon.GetComponent<engine::SpriteRenderer>()->Enabled(); }
};

} // namespace

TEST(MeganeMain, GlassesLetGoJustInsideTwoUnitsOfTheirSeatAreWorn)
{
    MeganeRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.Face(), static_cast<int>(State::NORMAL));
    MeganeIcon& study = run.Icon("STUDY");
    const glm::vec3 seat(study.selectedPos, 0.0f);
    struct Case
    {
        float distance;
        bool worn;
    };
    // The refused distance has to come first: NORMAL is expected at 2.0 because nothing has been
    // put on yet. The limit is exclusive, so 2.0 is refused and 1.9 is taken.
    for (const Case& c : {Case{2.0f, false}, Case{1.9f, true}})
    {
        SCOPED_TRACE(c.distance);
        study.GetTransform().SetPosition(seat + glm::vec3(0.0f, c.distance, 0.0f));
        EXPECT_EQ(run.main->CheckChange(study), c.worn);
        EXPECT_EQ(run.Face(), static_cast<int>(c.worn ? State::STUDY : State::NORMAL));
    }
}

TEST(MeganeIcon, PuttingOnAnotherPairGivesTheWornOneBackToItsShelf)
{
    MeganeRun run;
    MeganeIcon& smile = run.Icon("SMILE");
    MeganeIcon& queen = run.Icon("QUEEN");
    const glm::vec3 smileShelf = smile.GetTransform().Position();
    const glm::vec3 seat(smile.selectedPos, 0.0f);
    run.DragTo(smile, seat);
    EXPECT_TRUE(smile.isSelected);
    EXPECT_FALSE(MeganeRun::Shown(smile));
    EXPECT_EQ(run.Face(), static_cast<int>(State::SMILE));
    EXPECT_LT(glm::distance(smile.GetTransform().Position(), seat), 1e-4f);

    // This release is about 0.58 units off the seat, well inside the limit, yet the pair must end
    // within 1e-4 of it. That shows the worn pair is moved onto the seat and not left where it was
    // dropped.
    run.DragTo(queen, seat + glm::vec3(0.5f, 0.3f, 0.0f));
    EXPECT_EQ(run.Face(), static_cast<int>(State::QUEEN));
    EXPECT_TRUE(queen.isSelected);
    EXPECT_FALSE(smile.isSelected);
    EXPECT_TRUE(MeganeRun::Shown(smile));
    run.app.RunFrames(300);
    EXPECT_LT(glm::distance(smile.GetTransform().Position(), smileShelf), 0.05f) << "sprung back to its shelf";
    EXPECT_LT(glm::distance(queen.GetTransform().Position(), seat), 1e-4f) << "the worn pair stays on the face";
}

TEST(MeganeIcon, APressOnTheWornPairTakesItOffAndItCanBePutOnAgain)
{
    MeganeRun run;
    engine::CaptureLog log;
    MeganeIcon& aflo = run.Icon("AFLO");
    const glm::vec3 shelf = aflo.GetTransform().Position();
    const glm::vec3 seat(aflo.selectedPos, 0.0f);
    run.DragTo(aflo, seat);
    ASSERT_TRUE(aflo.isSelected);
    run.app.RunFrames(30);

    // A worn pair is not drawn but must still receive touches, or there would be no way to take it
    // off.
    run.Tap(seat);
    EXPECT_FALSE(aflo.isSelected) << "the tap reached the hidden pair on the face";
    EXPECT_EQ(run.Face(), static_cast<int>(State::NONE));
    EXPECT_TRUE(MeganeRun::Shown(aflo));
    run.app.RunFrames(300);
    EXPECT_LT(glm::distance(aflo.GetTransform().Position(), shelf), 0.05f);
    EXPECT_EQ(run.Face(), static_cast<int>(State::NONE)) << "the release did not put them back on";

    run.DragTo(aflo, seat);
    EXPECT_TRUE(aflo.isSelected);
    EXPECT_EQ(run.Face(), static_cast<int>(State::AFLO));
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(MeganeFace, AShownFacePopsUpAndPlaysWhilePressed)
{
    MeganeRun run;
    run.main->ChangeState(State::OYAJI);
    run.app.Frame();
    engine::GameObject& face = *run.main->mofli->faceAOS->objArray[static_cast<int>(State::OYAJI)];
    EXPECT_EQ(face.GetTransform().LocalScale(), glm::vec3(MeganeFace::SHOWN_SCALE));
    // The press lands 1.6 units right of and below the face's position, so the touch area has to
    // reach that far from its centre.
    const glm::vec3 cheek = face.GetTransform().Position() + glm::vec3(1.6f, -1.6f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, cheek);
    EXPECT_EQ(face.GetComponent<SequencialObjectController>()->seqObjName, "play");
    run.Touch(1, engine::TouchAction::Up, cheek);
    EXPECT_EQ(face.GetComponent<SequencialObjectController>()->seqObjName, "stop");
}
