/*
 * Loads the Halloween card scene, handles its three costumes much as a finger would, and checks
 * where they end up, what is heard and how the Mofli follows. A test builds a run that brings the
 * scene to its playing state, then sends touches or calls a costume directly, lets frames pass and
 * reads the costume's fields back. Being worn shows in two places that must agree: the costume's
 * isAttach and currentAttachItem in HalloweenMain. Sound checks count what the shared mixer has
 * played, so they compare with a count taken just before or rely on the run having cleared it.
 */
#include "cards/Halloween/HalloweenItem.h"
#include "cards/Halloween/HalloweenMain.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundGeneral.h"
#include "touch/vyx/VyxSoundLanguage.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct HalloweenRun : CardSceneRun
{
    HalloweenMain* main = nullptr;
    engine::Transform* mofli = nullptr;

    // The Mofli is reached through main, so it stays null when the scene has no HalloweenMain; the
    // first test asserts both pointers. The mixer is cleared last, which keeps sounds made during
    // start-up out of the counts.
    HalloweenRun()
    {
        EXPECT_TRUE(loader.LoadScene("Halloween"));
        app.Frame();
        main = engine::FindObjectOfType<HalloweenMain>();
        EXPECT_TRUE(RunUntilPlaying());
        Frames(30);
        mofli = main ? main->mofliTransform.Get() : nullptr;
        engine::AudioMixer::Shared().ClearPlayed();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // The name must belong to an object in the scene that carries a HalloweenItem, because the
    // result is dereferenced for the returned reference.
    static HalloweenItem& Costume(const std::string& name)
    {
        engine::GameObject* object = engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<HalloweenItem>();
    }
    // Where a finger presses the costume: the middle of its collider, which sits on its picture.
    static glm::vec3 Grip(const HalloweenItem& item)
    {
        // The collider's offset is in the costume's own units, so it is scaled to world units.
        // Only the x scale is used, which fits costumes scaled evenly: an offset of 0.5 at scale
        // 1.2 lies 0.6 from the centre.
        const glm::vec2 offset = item.GetCollider2D()->Offset() * item.GetTransform().LocalScale().x;
        return item.GetTransform().Position() + glm::vec3(offset, 0.0f);
    }
    // Pressed, put where the test says and let go: the finger does not pull it.
    void PressPlaceRelease(HalloweenItem& item, glm::vec3 at)
    {
        // With a rate of 0 the costume stays where SetPosition puts it, so the release is judged
        // at exactly that distance from the Mofli. The rate goes back up at the end so that a
        // later drag in the same test works.
        item.dragableThreshold->rate = 0.0f;
        const glm::vec3 grip = Grip(item);
        Touch(1, engine::TouchAction::Down, grip);
        // A failed ASSERT leaves only this helper, not the test that called it; it also requires
        // the helper to return void.
        ASSERT_TRUE(item.IsGrabbed());
        item.GetTransform().SetPosition(at);
        Touch(1, engine::TouchAction::Up, grip);
        item.dragableThreshold->rate = 1000.0f;
    }
    // A real drag by `by` in steps of a tenth of a unit a frame.
    void Drag(HalloweenItem& item, glm::vec3 by)
    {
        const glm::vec3 from = Grip(item);
        Touch(1, engine::TouchAction::Down, from);
        // A pull of 3 units makes 30 moves, the last of them at exactly from + by. A pull shorter
        // than 0.1 makes no moves, and the finger is then first seen at the far end on release.
        const int steps = static_cast<int>(glm::length(by) / 0.1f);
        for (int i = 1; i <= steps; ++i)
            Touch(1, engine::TouchAction::Move, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        // The finger rests at the end before lifting, which gives the costume time to catch up
        // with it.
        Frames(10);
        Touch(1, engine::TouchAction::Up, from + by);
    }
    static std::size_t Played() { return engine::AudioMixer::Shared().Played().size(); }
};

} // namespace

TEST(HalloweenScene, TheMofliAndThreeCostumesAreAuthored)
{
    // Capturing starts before the run is built, so errors logged while the scene loads also fail
    // the test.
    engine::CaptureLog log;
    HalloweenRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.mofli, nullptr);
    const std::vector<HalloweenItem*> items = engine::FindObjectsOfType<HalloweenItem>();
    ASSERT_EQ(items.size(), 3u);
    for (const char* name : {"Hat", "Cape", "Mask"})
    {
        SCOPED_TRACE(name);
        const HalloweenItem& item = HalloweenRun::Costume(name);
        EXPECT_EQ(item.mofliTransform.Get(), run.mofli);
        // This has to be an ASSERT, since the checks below dereference these references.
        ASSERT_TRUE(item.rigidbody && item.sortingGroup && item.positionSnap && item.scaleSnap && item.scaleBegin &&
                    item.dragableThreshold && item.soundGeneral && item.soundClip && item.seqObjController);
        EXPECT_EQ(item.rigidbody->BodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_EQ(item.rigidbody->GravityScale(), 0.0f);
        EXPECT_NE(item.GetCollider2D(), nullptr);
        EXPECT_NE(item.TouchElement(), nullptr);
        EXPECT_LT(glm::distance(item.positionSnap->defPos, glm::vec2(item.GetTransform().Position())), 0.01f);
        EXPECT_GE(item.positionSnap->snapAreaRad, 20.0f);
        EXPECT_EQ(item.scaleSnap->tgtScale, item.initialScale) << "it rests at the size it lies at";
        // A costume lying about has the general sound on and the spoken clip off; wearing it
        // changes what a press plays, and taking it off must restore this pair.
        EXPECT_TRUE(item.soundGeneral->Enabled());
        EXPECT_FALSE(item.soundClip->Enabled());
        for (const char* sequence : {HalloweenItem::SEQUENCE_PLAY, HalloweenItem::SEQUENCE_STOP})
        {
            const SequencialObject* record = item.seqObjController->GetSequencialObject(sequence);
            ASSERT_NE(record, nullptr) << sequence;
            EXPECT_FALSE(record->objList.empty()) << sequence;
        }
        EXPECT_TRUE(item.attachClip.clip_JP && item.attachClip.clip_EN && item.attachClip.clip_CN);
        EXPECT_FALSE(item.isAttach);
    }
    ExpectNameAndColourButtonsAct(run, {"Mofli", "Hat", "Cape", "Mask"});
    CardSceneRun::ExpectNoErrors(log);
}

TEST(HalloweenScene, ACostumeLetGoUnderTwoFromTheMofliGoesOnWithItsLine)
{
    struct Case
    {
        float distance;
        bool worn;
    };
    // The limit itself is outside: at 2.0 the costume stays loose, at 1.99 it is worn. Each case
    // gets a fresh run, so nothing worn carries over.
    for (const Case& c : {Case{2.0f, false}, Case{1.99f, true}})
    {
        SCOPED_TRACE(c.distance);
        HalloweenRun run;
        HalloweenItem& hat = HalloweenRun::Costume("Hat");
        const glm::vec3 home = hat.GetTransform().Position();
        // Lying about, a press gives the general touch sound.
        std::size_t before = HalloweenRun::Played();
        run.PressPlaceRelease(hat, run.mofli->Position() + glm::vec3(c.distance, 0.0f, 0.0f));
        // The press gives one sound in both cases; being put on adds the costume's own line, which
        // makes two.
        EXPECT_EQ(HalloweenRun::Played(), before + (c.worn ? 2 : 1));
        EXPECT_EQ(hat.isAttach, c.worn);
        EXPECT_EQ(CardSceneRun::PlayedCount("hat_attach_"), c.worn ? 1 : 0);
        if (!c.worn)
        {
            EXPECT_EQ(run.main->currentAttachItem.Get(), nullptr);
            run.Frames(240);
            EXPECT_LT(glm::distance(hat.GetTransform().Position(), home), 0.05f) << "it springs home";
            continue;
        }
        EXPECT_EQ(run.main->currentAttachItem.Get(), &hat);
        EXPECT_EQ(hat.GetTransform().Position(), run.mofli->Position());
        // Worn, it is drawn one step below its initial order.
        EXPECT_EQ(hat.sortingGroup->sortingOrder, hat.initialOrder - 1);
        EXPECT_FALSE(hat.positionSnap->Enabled());
        // Attaching sets the scale 0.1 too large while the snap's target is the plain
        // scaleOnAttach, so the costume visibly shrinks into place. This must be read before more
        // frames run.
        EXPECT_FLOAT_EQ(hat.GetTransform().LocalScale().x, hat.scaleOnAttach + 0.1f);
        EXPECT_FLOAT_EQ(hat.scaleSnap->tgtScale, hat.scaleOnAttach);
        // The threshold is what makes a worn costume resist small pulls; a loose one has 0.
        EXPECT_EQ(hat.dragableThreshold->thresholdDistance, hat.dragThreshold);
        run.Frames(120);
        EXPECT_EQ(hat.GetTransform().Position(), run.mofli->Position()) << "no spring pulls a worn costume home";

        // Worn, a press speaks instead of the general sound.
        before = HalloweenRun::Played();
        run.Tap(HalloweenRun::Grip(hat));
        EXPECT_EQ(HalloweenRun::Played(), before + 1);
        EXPECT_EQ(CardSceneRun::PlayedCount("hat_talk_"), 1);
    }
}

TEST(HalloweenScene, AWornCostumeComesOffOnlyWhenPulledMoreThanTwo)
{
    HalloweenRun run;
    HalloweenItem& mask = HalloweenRun::Costume("Mask");
    const glm::vec3 home = mask.GetTransform().Position();
    // Attached by a direct call, so no finger or drag state is left over when the pull below
    // begins.
    mask.Attach();
    run.Frames(60);
    const glm::vec3 worn = mask.GetTransform().Position();

    const glm::vec3 grip = HalloweenRun::Grip(mask);
    run.Touch(1, engine::TouchAction::Down, grip);
    EXPECT_EQ(mask.seqObjController->seqObjName, HalloweenItem::SEQUENCE_PLAY);
    // Fifteen moves of 0.1 take the finger 1.5 units away, short of the 2 needed to pull the mask
    // off.
    for (int i = 1; i <= 15; ++i)
        run.Touch(1, engine::TouchAction::Move, grip + glm::vec3(0.1f * static_cast<float>(i), 0.0f, 0.0f));
    EXPECT_TRUE(mask.isAttach);
    EXPECT_LT(glm::distance(mask.GetTransform().Position(), worn), 0.01f) << "the grip holds under the threshold";
    run.Touch(1, engine::TouchAction::Up, grip + glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_TRUE(mask.isAttach);
    EXPECT_EQ(mask.seqObjController->seqObjName, HalloweenItem::SEQUENCE_STOP);
    // The stop sequence may still be running here; what must not go on is a looping one.
    EXPECT_FALSE(mask.seqObjController->isPlaying && mask.seqObjController->curSeqObj->loopable);

    // Three units is past the threshold. Coming off has to undo all that wearing changed: the link
    // in main, the drawing order, the two sounds and the drag threshold.
    run.Drag(mask, {3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(mask.isAttach);
    EXPECT_EQ(run.main->currentAttachItem.Get(), nullptr);
    EXPECT_EQ(mask.sortingGroup->sortingOrder, mask.initialOrder);
    EXPECT_TRUE(mask.soundGeneral->Enabled());
    EXPECT_FALSE(mask.soundClip->Enabled());
    EXPECT_EQ(mask.dragableThreshold->thresholdDistance, 0.0f);
    run.Frames(300);
    EXPECT_LT(glm::distance(mask.GetTransform().Position(), home), 0.05f) << "back home";
}

TEST(HalloweenScene, ASecondCostumeSendsTheFirstHomeAtItsInitialScale)
{
    HalloweenRun run;
    HalloweenItem& hat = HalloweenRun::Costume("Hat");
    HalloweenItem& cape = HalloweenRun::Costume("Cape");
    const glm::vec3 hatHome = hat.GetTransform().Position();
    run.PressPlaceRelease(hat, run.mofli->Position());
    ASSERT_TRUE(hat.isAttach);
    run.Frames(30);
    // The cape lands about 0.71 from the Mofli, well inside the limit, while the hat is still
    // worn. Only one costume can be worn, so putting it on must take the hat off.
    run.PressPlaceRelease(cape, run.mofli->Position() + glm::vec3(0.5f, 0.5f, 0.0f));
    ASSERT_TRUE(cape.isAttach);
    EXPECT_FALSE(hat.isAttach);
    EXPECT_EQ(run.main->currentAttachItem.Get(), &cape);
    // Exact equality, with no frames run since the release: the hat's scale is set directly, while
    // its position takes the following frames to spring back.
    EXPECT_EQ(hat.GetTransform().LocalScale(), glm::vec3(hat.initialScale)) << "at once";
    EXPECT_TRUE(hat.positionSnap->Enabled());
    EXPECT_EQ(hat.sortingGroup->sortingOrder, hat.initialOrder);
    run.Frames(300);
    EXPECT_LT(glm::distance(hat.GetTransform().Position(), hatHome), 0.05f);
    EXPECT_TRUE(cape.isAttach);
}

TEST(HalloweenScene, TheMofliTakesTheWornCostumesScaleAndKeepsItsLastOne)
{
    HalloweenRun run;
    HalloweenItem& hat = HalloweenRun::Costume("Hat");
    const glm::vec3 rest = run.mofli->LocalScale();
    run.PressPlaceRelease(hat, run.mofli->Position());
    ASSERT_TRUE(hat.isAttach);
    bool changed = false;
    for (int i = 0; i < 20; ++i)
    {
        run.Frames(1);
        EXPECT_EQ(run.mofli->LocalScale(), hat.GetTransform().LocalScale());
        // The equality above would also hold if neither scale ever moved, so this records that the
        // Mofli really left its resting scale.
        changed = changed || run.mofli->LocalScale() != rest;
    }
    EXPECT_TRUE(changed) << "the Mofli swells and settles with the costume";
    const glm::vec3 last = run.mofli->LocalScale();
    hat.Detach();
    run.Frames(30);
    EXPECT_EQ(run.mofli->LocalScale(), last);
    // The hat is back at another scale by now, which shows that the Mofli kept its last one and
    // did not go on following.
    EXPECT_NE(run.mofli->LocalScale(), hat.GetTransform().LocalScale());
}
