/*
 * Plays the tooth-brushing card through its scene: a tap on the crocodile brings out germs, the
 * brush washes them, and the cup starts a gargle once enough are clean. CrocoRun seeds the random
 * source, loads the scene and offers the steps a test strings together. The order matters, because
 * a tap on the crocodile puts the brush down, so the brush is picked up after the germs have been
 * called out. Many tests hand colliders straight to the trigger callbacks, which leaves physics
 * out of the result; one test drags the brush by touch instead.
 */
#include "cards/Croco/CrocoBody.h"
#include "cards/Croco/CrocoBrush.h"
#include "cards/Croco/CrocoEye.h"
#include "cards/Croco/CrocoMain.h"
#include "cards/Croco/CrocoMouth.h"
#include "cards/Croco/CrocoVirus.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct CrocoRun : CardSceneRun
{
    CrocoMain* main = nullptr;
    CrocoBrush* brush = nullptr;
    CrocoMouth* mouth = nullptr;
    CrocoBody* body = nullptr;

    explicit CrocoRun(std::uint32_t seed = 3)
    {
        // Seeded before the scene loads, so that draws made while loading or in the first frame
        // are repeatable too.
        engine::Random::Seed(seed);
        EXPECT_TRUE(loader.LoadScene("Croco"));
        app.Frame();
        main = engine::FindObjectOfType<CrocoMain>();
        brush = engine::FindObjectOfType<CrocoBrush>();
        mouth = engine::FindObjectOfType<CrocoMouth>();
        body = engine::FindObjectOfType<CrocoBody>();
        EXPECT_TRUE(main && brush && mouth && body);
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
    }
    ~CrocoRun()
    {
        // These flags are static and outlive the scene; left set, they would carry the toolbar's
        // state into the next test.
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }
    // Aims 2.8 units above the crocodile's origin.
    void TapCroco() { Tap(main->GetTransform().Position() + glm::vec3(0.0f, 2.8f, 0.0f)); }
    // Drops a partial frame: 0.21 s is 12.6 frames and runs 12.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f)); }
    int EyeLook() const { return main->eye()->Selector()->CurObjIndex(); }
    // Counts in order of appearance. The index must be below the number of germs shown so far, as
    // nothing here checks it.
    CrocoVirus* Shown(int i) const { return main->shownVirus[static_cast<std::size_t>(i)].Get(); }
    engine::Collider2D& BrushCollider() const { return *brush->GetComponent<engine::Collider2D>(); }
    engine::Collider2D& CupCollider() const { return *mouth->cup->GetComponent<engine::Collider2D>(); }
    // Taps the crocodile and lets every germ appear.
    void ShowAllGerms()
    {
        TapCroco();
        // The first germ comes with the tap and the others 0.2 s apart, so the tenth is due after
        // 1.8 s.
        RunSeconds(2.2f);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(main->shownVirus.size(), 10u);
    }
    // Press and release at one spot are enough: the brush stays ready to wash after the finger is
    // lifted, until the crocodile is tapped.
    void PickUpBrush()
    {
        const glm::vec3 at = brush->GetTransform().Position();
        Touch(2, engine::TouchAction::Down, at);
        Touch(2, engine::TouchAction::Up, at);
    }
    // Three scrubs, each after the wash sound before it.
    void WashGerm(CrocoVirus& germ)
    {
        // Offers the brush on each frame and lets the germ decide when a scrub counts. Three
        // scrubs about half a second apart need under 100 frames, so the limit of 200 only ends a
        // wash that makes no progress, for instance with a brush that was not picked up.
        for (int i = 0; i < 200 && !germ.IsWashed; ++i)
        {
            germ.OnTriggerStay2D(BrushCollider());
            app.Frame();
        }
        EXPECT_TRUE(germ.IsWashed);
    }
    // The names of the whole germ list in its current order, including germs not shown yet, so two
    // shuffles can be compared.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& germ : main->virus)
            names.push_back(germ->Name());
        return names;
    }
};

} // namespace

TEST(CrocoScene, TheShareOfCleanGermsSetsTheEyesAndAllowsTheGargle)
{
    engine::CaptureLog log;
    // With ten germs shown, the eyes turn from worried to relieved between 4 and 5 washed, and to
    // happy between 7 and 8. The step to happy is also the one that opens the gargle.
    struct Case
    {
        int washed;
        int eye;
        bool clean;
    };
    for (const Case c :
         {Case{5, CrocoEye::RELIEVED, false}, Case{7, CrocoEye::RELIEVED, false}, Case{8, CrocoEye::HAPPY, true},
          Case{10, CrocoEye::HAPPY, true}, Case{4, CrocoEye::WORRIED, false}})
    {
        SCOPED_TRACE(c.washed);
        CrocoRun run;
        EXPECT_EQ(run.main->state, CrocoState::Fresh);
        run.ShowAllGerms();
        EXPECT_EQ(run.main->state, CrocoState::HaveVirus);
        EXPECT_EQ(run.EyeLook(), CrocoEye::WORRIED);
        for (int i = 0; i < c.washed; ++i)
            run.Shown(i)->IsWashed = true;
        // The germs were marked by hand, without a scrub, so the state that a first scrub would
        // have set is supplied here.
        run.main->state = CrocoState::Washing;
        run.main->CheackWashedVirusCount();
        EXPECT_EQ(run.EyeLook(), c.eye);
        EXPECT_EQ(run.main->state == CrocoState::WashAllVirus, c.clean);
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(CrocoScene, NoGermShownChangesNothing)
{
    CrocoRun run;
    // With no germ shown the count is zero out of zero, which must not pass for a clean mouth.
    run.main->CheackWashedVirusCount();
    EXPECT_EQ(run.main->state, CrocoState::Fresh);
}

TEST(CrocoScene, GermsAppearEveryFifthOfASecondUntilTheFirstScrub)
{
    CrocoRun run;
    for (const auto& germ : run.main->virus)
        EXPECT_FALSE(germ->ActiveSelf());
    run.TapCroco();
    EXPECT_EQ(run.main->shownVirus.size(), 1u);
    EXPECT_EQ(run.Shown(0)->soc()->seqObjName, "move");
    EXPECT_EQ(CardSceneRun::PlayedCount("virus_"), 1);
    // Twelve frames, or 0.2 s, bring the second germ. The 0.4 s after that bring the third and
    // fourth.
    run.RunSeconds(0.21f);
    EXPECT_EQ(run.main->shownVirus.size(), 2u);
    run.RunSeconds(0.4f);
    ASSERT_EQ(run.main->shownVirus.size(), 4u);

    run.PickUpBrush();
    // The first scrub moves the state to Washing, and that is what stops further germs.
    run.Shown(0)->OnTriggerStay2D(run.BrushCollider());
    EXPECT_EQ(run.main->state, CrocoState::Washing);
    EXPECT_EQ(run.Shown(0)->soc()->seqObjName, "bewashed");
    // Long enough for five more germs if they were still coming.
    run.RunSeconds(1.0f);
    EXPECT_EQ(run.main->shownVirus.size(), 4u) << "no germ appears once scrubbing has begun";
    int hidden = 0;
    for (const auto& germ : run.main->virus)
        hidden += !germ->ActiveSelf();
    EXPECT_EQ(hidden, 6);

    run.WashGerm(*run.Shown(0));
    run.WashGerm(*run.Shown(1));
    // The share is taken of the germs shown, not of all ten: two of four is half and relieves the
    // eyes, while two of ten would leave them worried.
    EXPECT_EQ(run.EyeLook(), CrocoEye::RELIEVED) << "two of the four shown";
    run.WashGerm(*run.Shown(2));
    run.WashGerm(*run.Shown(3));
    EXPECT_EQ(run.main->state, CrocoState::WashAllVirus);
}

TEST(CrocoScene, ABrushHeldStillScrubsAgainAsEachWashSoundEnds)
{
    CrocoRun run;
    run.ShowAllGerms();
    CrocoVirus& germ = *run.Shown(0);
    const glm::vec3 at = germ.GetTransform().Position();
    // Dragged onto the germ and held there.
    glm::vec3 finger = run.brush->GetTransform().Position();
    run.Touch(2, engine::TouchAction::Down, finger);
    // Twenty small moves along a straight line, so that the brush is dragged there and does not
    // jump.
    for (int i = 1; i <= 20; ++i)
        run.Touch(2, engine::TouchAction::Move, finger + (at - finger) * (static_cast<float>(i) / 20.0f));
    std::vector<int> scrubFrames;
    // Starts at zero, so a scrub already made during the drag is recorded as frame 0.
    int last = 0;
    // Three seconds leave room for at least five scrubs at the spacing checked below, so stopping
    // at three shows that a washed germ takes no more.
    for (int frame = 0; frame < 180; ++frame)
    {
        // The finger stays in place; repeating the same move keeps the touch alive while the
        // frames pass.
        run.Touch(2, engine::TouchAction::Move, at);
        if (germ.WashCounter != last)
        {
            last = germ.WashCounter;
            scrubFrames.push_back(frame);
        }
    }
    run.Touch(2, engine::TouchAction::Up, at);
    ASSERT_EQ(scrubFrames.size(), 3u) << "three scrubs wash a germ, and no more";
    EXPECT_TRUE(germ.IsWashed);
    for (std::size_t i = 1; i < scrubFrames.size(); ++i)
    {
        // Frames are turned into seconds at 60 a second: scrubs 28 frames apart are about 0.47 s
        // apart.
        const float seconds = static_cast<float>(scrubFrames[i] - scrubFrames[i - 1]) / 60.0f;
        EXPECT_GE(seconds, 0.45f) << "the wash sound lasts 0.45 s";
        EXPECT_LT(seconds, 0.6f);
    }
    ASSERT_EQ(germ.awas.size(), 3u);
    // The order on the germ's own foam object is the starting point. Each copy adds its index, so
    // the copies have distinct orders that rise with age of the scrub sequence: base, base + 1,
    // base + 2.
    const int base = germ.awa->GetComponent<engine::SortingGroup>()->sortingOrder;
    for (std::size_t i = 0; i < germ.awas.size(); ++i)
    {
        engine::GameObject& foam = *germ.awas[i];
        EXPECT_EQ(foam.GetTransform().Parent(), &germ.GetTransform());
        // Measured from the place noted before the drag, which also requires that scrubbing has
        // not moved the germ.
        const glm::vec3 offset = foam.GetTransform().Position() - at;
        EXPECT_FLOAT_EQ(offset.x, offset.y) << "the same offset on both axes";
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_EQ(foam.GetComponent<engine::SortingGroup>()->sortingOrder, base + static_cast<int>(i));
        EXPECT_EQ(foam.GetComponent<SequencialObjectController>()->seqObjName, "bubble");
    }
}

TEST(CrocoScene, ABrushNotPickedUpSinceTheTapDoesNotScrub)
{
    CrocoRun run;
    run.PickUpBrush();
    EXPECT_TRUE(run.brush->IsWashable);
    run.ShowAllGerms();
    EXPECT_FALSE(run.brush->IsWashable) << "the tap on the crocodile puts the brush down";
    run.Shown(0)->OnTriggerStay2D(run.BrushCollider());
    EXPECT_EQ(run.Shown(0)->WashCounter, 0);
    run.Shown(0)->OnTriggerStay2D(run.CupCollider());
    EXPECT_EQ(run.Shown(0)->WashCounter, 0) << "only the brush scrubs";
    run.PickUpBrush();
    run.Shown(0)->OnTriggerStay2D(run.BrushCollider());
    EXPECT_EQ(run.Shown(0)->WashCounter, 1);
}

TEST(CrocoScene, TheCupGarglesOnceTheTeethAreCleanThenSpitsAndSmiles)
{
    CrocoRun run;
    const std::vector<std::string> firstOrder = run.Order();
    run.ShowAllGerms();
    // Has to follow ShowAllGerms, whose tap would put the brush down again.
    run.PickUpBrush();
    for (int i = 0; i < 7; ++i)
        run.WashGerm(*run.Shown(i));
    run.mouth->OnTriggerStay2D(run.CupCollider());
    EXPECT_EQ(run.main->state, CrocoState::Washing) << "seven of ten is not enough";
    EXPECT_EQ(CardSceneRun::PlayedCount("gara"), 0);

    run.WashGerm(*run.Shown(7));
    ASSERT_EQ(run.main->state, CrocoState::WashAllVirus);
    run.mouth->OnTriggerEnter2D(run.BrushCollider());
    EXPECT_EQ(run.main->state, CrocoState::WashAllVirus) << "only the cup";
    run.mouth->OnTriggerEnter2D(run.CupCollider());
    // Trigger callbacks keep arriving while the cup stays at the mouth. By then the state is Ugai,
    // so this one must not start a second gargle.
    run.mouth->OnTriggerStay2D(run.CupCollider());
    EXPECT_EQ(run.main->state, CrocoState::Ugai);
    EXPECT_EQ(CardSceneRun::PlayedCount("gara"), 1) << "the gargle starts once";
    EXPECT_EQ(run.body->aos()->CurObjIndex(), CrocoBody::LOOK_GARGLE);
    EXPECT_EQ(run.body->soc()->seqObjName, "gara");
    EXPECT_TRUE(run.body->gara->ActiveSelf());
    EXPECT_EQ(run.mouth->cup->GetComponent<SequencialObjectController>()->seqObjName, "play");
    EXPECT_FALSE(run.main->Eye->ActiveSelf());
    EXPECT_TRUE(run.main->shownVirus.empty());
    // Goes through the full list, because the list of shown germs has just been emptied.
    for (const auto& germ : run.main->virus)
    {
        EXPECT_FALSE(germ->ActiveSelf());
        EXPECT_TRUE(germ->GetComponent<CrocoVirus>()->awas.empty());
    }

    run.RunSeconds(1.55f);
    EXPECT_EQ(CardSceneRun::PlayedCount("pe"), 0) << "the gargle lasts 1.6 s";
    // Brings the total to 1.65 s, just past the end of the gargle.
    run.RunSeconds(0.1f);
    EXPECT_EQ(CardSceneRun::PlayedCount("pe"), 1);
    EXPECT_EQ(run.body->soc()->seqObjName, "pe");
    EXPECT_FALSE(run.body->gara->ActiveSelf());
    run.RunSeconds(0.7f);
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
    EXPECT_EQ(run.body->soc()->seqObjName, "smile");
    EXPECT_EQ(run.mouth->cup->GetComponent<SequencialObjectController>()->seqObjName, "wait");
    // Back in Fresh, the card can be played again from the tap on.
    EXPECT_EQ(run.main->state, CrocoState::Fresh);

    // Read before the next tap. It differs from the first order because the tap in ShowAllGerms
    // had already shuffled once.
    const std::vector<std::string> secondOrder = run.Order();
    run.TapCroco();
    EXPECT_EQ(run.main->state, CrocoState::HaveVirus);
    EXPECT_NE(run.Order(), secondOrder) << "a new tap reshuffles the germs";
    EXPECT_NE(secondOrder, firstOrder);
}

TEST(CrocoScene, TheSeedFixesTheOrderOfTheGerms)
{
    std::vector<std::vector<std::string>> orders;
    // The repeated 3 shows that a seed gives the same order twice, and the 4 that the order does
    // depend on it.
    for (const std::uint32_t seed : {3u, 3u, 4u})
    {
        CrocoRun run(seed);
        run.TapCroco();
        orders.push_back(run.Order());
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_NE(orders[0], orders[2]);
}

TEST(CrocoScene, TheToolBarHidesTheTitleAndBlackensTheCrocodile)
{
    CrocoRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    menu->OnClickNameButton();
    EXPECT_FALSE(title->Enabled());
    menu->OnClickColorButton();
    // The silhouette colour is read after one more frame, whereas the title above is already
    // hidden when the click returns.
    run.app.Frame();
    const auto* look = run.body->aos()->curObj->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(look->color, engine::Color::Black());
    EXPECT_EQ(run.brush->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black());
}
