/*
 * Plays the stamping card by touch: a tap on an icon picks it or steps to its next variant, and a
 * finger put down on the paper makes a copy that follows it until it lifts. The run helper waits
 * for the card to settle and clears the recorded sounds, so each test counts from zero. The card
 * keeps its stamps in a list with the oldest first, and the tests compare that list with the
 * objects in the scene. One finger at a time owns the stamp being placed.
 */
#include "cards/Stamp/StampIcon.h"
#include "cards/Stamp/StampMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct StampRun : CardSceneRun
{
    StampMain* main = nullptr;

    StampRun()
    {
        EXPECT_TRUE(loader.LoadScene("Stamp"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        // Errors from loading are checked here, ahead of anything a test provokes on purpose.
        ExpectNoErrors(log);
        engine::Log::SetEnabled(true);
        main = StampMain::Instance();
        // Drops the sounds played while the card came in, so the tests can expect exact counts.
        engine::AudioMixer::Shared().Reset();
    }
    // Gives null for an unknown name or an object without the component; IconPosition() relies on
    // the name being right.
    StampIcon* Icon(const std::string& name) const
    {
        engine::GameObject* object = engine::FindGameObject("Icons/" + name);
        return object ? object->GetComponent<StampIcon>() : nullptr;
    }
    glm::vec3 IconPosition(const std::string& name) const { return Icon(name)->GetTransform().Position(); }
    // A grid of 6 columns and 5 rows around the paper's centre, one unit apart. Point 7 is column
    // 1, row 1, so it lies at (-1.5, -1.0). The grid repeats after 30 points: point 30 falls on
    // point 0.
    glm::vec3 PaperPoint(int i) const
    {
        const glm::vec3 centre = engine::FindGameObject("Paper")->GetTransform().Position();
        return centre + glm::vec3(static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6 % 5) - 2.0f, 0.0f);
    }
    // Compares x and y separately within 0.05 and leaves z out, as the touch decides just the
    // place on the paper.
    static bool Near(glm::vec3 a, glm::vec3 b) { return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f; }
};

} // namespace

TEST(StampMain, StartPicksTheFirstIconAndGrowsTheMarkAfterASecond)
{
    StampRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.main->curStampIcon.Get(), run.Icon("Star"));
    EXPECT_TRUE(run.Icon("Star")->isActive);
    EXPECT_FALSE(run.Icon("Flower")->isActive);
    EXPECT_EQ(run.Icon("Flower")->GetCurStamp()->color, run.Icon("Flower")->deactiveColor);
    // If the two colours were equal, the check above would pass for a picked icon too.
    EXPECT_NE(run.Icon("Flower")->deactiveColor, run.Icon("Flower")->activeColor);
    // The scene's first seconds went by while it flew in: the mark has grown.
    EXPECT_FLOAT_EQ(run.main->stampMaru->GetTransform().LocalScale().x, StampMain::MARU_SCALE);
}

TEST(StampMain, ScaleBeginWaitsOneSecond)
{
    // Uses the plain run, because StampRun waits for the card to fly in and by then the mark has
    // already grown.
    CardSceneRun run;
    ASSERT_TRUE(run.loader.LoadScene("Stamp"));
    run.app.RunFrames(2);
    const engine::Transform& maru = StampMain::Instance()->stampMaru->GetTransform();
    // Together with the two frames before, 52 frames or about 0.87 s: still short of the second.
    // The 15 further on make 67, about 1.12 s.
    run.app.RunFrames(50);
    EXPECT_FLOAT_EQ(maru.LocalScale().x, 1.0f);
    run.app.RunFrames(15);
    EXPECT_FLOAT_EQ(maru.LocalScale().x, StampMain::MARU_SCALE);
    EXPECT_FLOAT_EQ(maru.LocalScale().y, StampMain::MARU_SCALE);
}

TEST(StampIcon, TheFirstTapPicksFurtherTapsCycleAndWrap)
{
    StampRun run;
    StampIcon* flower = run.Icon("Flower");
    ASSERT_EQ(flower->stamps.size(), 3u);
    run.Tap(run.IconPosition("Flower"));
    EXPECT_EQ(run.main->curStampIcon.Get(), flower);
    EXPECT_TRUE(flower->isActive);
    EXPECT_FALSE(run.Icon("Star")->isActive);
    EXPECT_EQ(flower->curStampIndex, 0) << "picking shows the variant it had";
    EXPECT_EQ(flower->GetCurStamp()->color, flower->activeColor);
    EXPECT_EQ(run.Icon("Star")->GetCurStamp()->color, run.Icon("Star")->deactiveColor);
    // The first variant is already showing, so three more taps go through 1 and 2 and wrap to 0.
    // The fourth shows that the cycle goes on.
    for (const int expected : {1, 2, 0, 1})
    {
        run.Tap(run.IconPosition("Flower"));
        EXPECT_EQ(flower->curStampIndex, expected);
        // Exactly one variant may be switched on, or two pictures would lie over each other in the
        // icon.
        for (std::size_t i = 0; i < flower->stamps.size(); ++i)
            EXPECT_EQ(flower->stamps[i]->GetGameObject().ActiveSelf(), static_cast<int>(i) == expected);
    }
    // Another icon picked and back: the first tap picks again without changing the variant.
    run.Tap(run.IconPosition("Animal"));
    run.Tap(run.IconPosition("Flower"));
    EXPECT_EQ(flower->curStampIndex, 1);
}

TEST(StampMain, AStampCopiesTheCurrentVariantWithItsTintWhereTheFingerWentDown)
{
    StampRun run;
    StampIcon* animal = run.Icon("Animal");
    run.Tap(run.IconPosition("Animal"));
    // The first tap picks the icon and the second moves it to variant 1, so a stamp that copied
    // the first variant would be noticed.
    run.Tap(run.IconPosition("Animal"));
    ASSERT_EQ(animal->curStampIndex, 1);
    // A colour of its own, so the stamp's colour can be traced to the icon's present tint.
    const engine::Color tint{0.2f, 0.8f, 0.4f, 1.0f};
    animal->ChangeStampColor(tint);
    const glm::vec3 at = run.PaperPoint(7);
    run.Touch(1, engine::TouchAction::Down, at);
    ASSERT_EQ(run.main->genereatedSprites.size(), 1u);
    const engine::SpriteRenderer* stamp = run.main->genereatedSprites[0].Get();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->sprite, animal->GetCurStamp()->sprite);
    EXPECT_EQ(stamp->color, tint);
    // The stamp stands at the top of the scene, so it does not move or vanish with the icon it was
    // copied from.
    EXPECT_EQ(stamp->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(StampRun::Near(stamp->GetTransform().Position(), at));
    EXPECT_TRUE(stamp->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(CardSceneRun::PlayedCount("stamp_pon_"), 1) << "the first sound set by default";
    // The stamp follows its finger until it lifts, then stays.
    const glm::vec3 moved = at + glm::vec3(1.5f, 1.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Move, moved);
    EXPECT_TRUE(StampRun::Near(stamp->GetTransform().Position(), moved));
    run.Touch(1, engine::TouchAction::Up, moved);
    EXPECT_FALSE(run.main->isTouching);
    // No finger owns a stamp any more, and the next one to go down may start another.
    EXPECT_EQ(run.main->curPointerId, -1);
    EXPECT_TRUE(StampRun::Near(stamp->GetTransform().Position(), moved));
}

TEST(StampMain, AfterThirtyStampsEachNewOneRemovesTheOldest)
{
    StampRun run;
    std::vector<const engine::SpriteRenderer*> made;
    for (int i = 0; i < 33; ++i)
    {
        run.Tap(run.PaperPoint(i));
        // Remembers each stamp in the order it was made. The first three pointers outlive their
        // objects, so they are not used again below.
        made.push_back(run.main->genereatedSprites.back().Get());
    }
    // One more frame lets the removed objects leave the scene before they are counted.
    run.app.Frame();
    ASSERT_EQ(run.main->genereatedSprites.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i)
    {
        ASSERT_TRUE(run.main->genereatedSprites[i]) << i;
        // Of 33 stamps the first three have gone, so place 0 holds the fourth one made and place
        // 29 the last.
        EXPECT_EQ(run.main->genereatedSprites[i].Get(), made[i + 3]);
        // The orders run without gaps from 5 for the oldest stamp left to 34 for the newest, so
        // later stamps cover earlier ones.
        EXPECT_EQ(run.main->genereatedSprites[i]->sortingOrder, static_cast<int>(i) + 5);
    }
    EXPECT_EQ(run.main->genereatedSprites.back()->sortingOrder, 34) << "the newest on top";
    int live = 0;
    // Counts copies in the scene itself, which would show a stamp dropped from the list but not
    // destroyed.
    for (const auto* renderer : engine::FindObjectsOfType<engine::SpriteRenderer>())
        live += renderer->GetGameObject().Name().find("(Clone)") != std::string::npos;
    EXPECT_EQ(live, 30) << "the three oldest are gone from the scene";
    EXPECT_EQ(CardSceneRun::PlayedCount("stamp_pon_"), 33);
}

TEST(StampMain, ASecondFingerMakesNoStampAndLeavesTheFirstOnesAlone)
{
    StampRun run;
    const glm::vec3 first = run.PaperPoint(3);
    run.Touch(1, engine::TouchAction::Down, first);
    ASSERT_EQ(run.main->genereatedSprites.size(), 1u);
    const engine::SpriteRenderer* stamp = run.main->genereatedSprites[0].Get();
    run.Touch(2, engine::TouchAction::Down, run.PaperPoint(20));
    run.Touch(2, engine::TouchAction::Move, run.PaperPoint(22));
    EXPECT_EQ(run.main->genereatedSprites.size(), 1u);
    EXPECT_TRUE(StampRun::Near(stamp->GetTransform().Position(), first));
    // Handed to the controller directly as well: another pointer id is ignored while the first is down.
    engine::PointerEventData other;
    // Seven more than the owner's id, so it is sure to differ from it whatever number the first
    // finger was given.
    other.pointerId = run.main->curPointerId + 7;
    run.main->OnTouchBegun(&other);
    run.main->OnTouchMove(&other);
    run.main->OnTouchEnded(&other);
    EXPECT_EQ(run.main->genereatedSprites.size(), 1u);
    EXPECT_TRUE(run.main->isTouching);
    EXPECT_TRUE(StampRun::Near(stamp->GetTransform().Position(), first));
    run.Touch(2, engine::TouchAction::Up, run.PaperPoint(22));
    EXPECT_TRUE(run.main->isTouching) << "the second finger's release does not end the first one's stamp";
    run.Touch(1, engine::TouchAction::Up, first);
    EXPECT_FALSE(run.main->isTouching);
    run.Tap(run.PaperPoint(20), 2);
    EXPECT_EQ(run.main->genereatedSprites.size(), 2u) << "once the first finger lifts, another one stamps";
}

TEST(StampMain, ResetClearsThePaperAndWithNoStampsOnlySounds)
{
    StampRun run;
    const glm::vec3 reset = engine::FindGameObject("ResetButton")->GetTransform().Position();
    run.Tap(reset);
    EXPECT_EQ(CardSceneRun::PlayedCount("reset_"), 1);
    // A tap on the button must not also reach the paper and leave a stamp there.
    EXPECT_EQ(CardSceneRun::PlayedCount("stamp_"), 0);
    EXPECT_TRUE(run.main->genereatedSprites.empty());

    for (int i = 0; i < 3; ++i)
        run.Tap(run.PaperPoint(i));
    std::vector<engine::GameObject*> stamps;
    for (const auto& stamp : run.main->genereatedSprites)
        stamps.push_back(&stamp->GetGameObject());
    run.Tap(reset);
    run.app.Frame();
    EXPECT_TRUE(run.main->genereatedSprites.empty());
    EXPECT_EQ(CardSceneRun::PlayedCount("reset_"), 2);
    // Star is the icon picked at the start, so the three stamps were copies of it. Looking for one
    // by name checks the scene as well as the list.
    EXPECT_EQ(engine::FindGameObject("Star(Clone)"), nullptr);
}

TEST(StampMain, TheCurrentSoundSetAndAnEmptyOneThatPlaysNothing)
{
    StampRun run;
    struct Case
    {
        int index;
        const char* clip;
    };
    // Index 9 has no sound set and falls back to the first, as index 0 does.
    for (const Case c : {Case{1, "stamp_pop_"}, Case{2, "stamp_boing_"}, Case{0, "stamp_pon_"}, Case{9, "stamp_pon_"}})
    {
        engine::AudioMixer::Shared().Reset();
        run.main->curSEIndex = c.index;
        run.Tap(run.PaperPoint(c.index));
        EXPECT_EQ(CardSceneRun::PlayedCount(c.clip), 1) << c.index;
        // The shorter prefix covers every set, so a total of 1 shows that no second set sounded
        // along with the expected one.
        EXPECT_EQ(CardSceneRun::PlayedCount("stamp_"), 1) << c.index;
    }
    run.main->curSEIndex = 0;
    // Empties the set that index 0 uses, so there is no clip to choose and the result is null.
    run.main->stampSEList1.clear();
    EXPECT_EQ(run.main->GetRandomAudioClip(), nullptr);
    engine::CaptureLog log;
    engine::AudioMixer::Shared().Reset();
    run.Tap(run.PaperPoint(5));
    // Four stamps from the loop and this one: a lack of sound costs a warning but not the stamp.
    EXPECT_EQ(run.main->genereatedSprites.size(), 5u) << "the stamp is made all the same";
    EXPECT_EQ(CardSceneRun::PlayedCount("stamp_"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Clip is null"));
    CardSceneRun::ExpectNoErrors(log);
}

TEST(StampMain, WithoutAPickedIconTheTouchMakesNoStamp)
{
    StampRun run;
    run.main->curStampIcon.Reset(nullptr);
    run.Touch(1, engine::TouchAction::Down, run.PaperPoint(2));
    EXPECT_TRUE(run.main->genereatedSprites.empty());
    // The finger is still taken as the owner although it has nothing to move, so its move and
    // release below must cope without a stamp object.
    EXPECT_TRUE(run.main->isTouching);
    EXPECT_FALSE(run.main->curStampObject);
    run.Touch(1, engine::TouchAction::Move, run.PaperPoint(4));
    run.Touch(1, engine::TouchAction::Up, run.PaperPoint(4));
    // The release frees the card as usual, even though no stamp was made.
    EXPECT_FALSE(run.main->isTouching);
}

TEST(StampMain, TheToolBarsNameAndColourButtonsAct)
{
    StampRun run;
    // Paper and reset button are the objects handed to the shared toolbar check for this card.
    ExpectNameAndColourButtonsAct(run, {"Paper", "ResetButton"});
}
