/*
 * Checks the wheel from the deal to the next deal: which outcomes it shows, when a touch becomes a
 * spin, when it ticks, which picture wins, and how the winner's reaction leads to a new deal. Some
 * tests drive the wheel by touches and frames, while others set its angle, speed and flags and
 * call UpdateRotate directly to reach exact limits. UpdateRotate looks for a start while _isRotate
 * is false, and for ticks and the stop while it is true, so such tests set that flag first. Random
 * draws are scripted or seeded where the outcomes themselves matter.
 */
#include "RouletteRun.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "touch/vyx/VyxElement.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{

using ItemType = RouletteRouletteItem::ItemType;

// Keeps the order of the wheel's items, so the result can be compared with the order in which the
// outcomes were drawn.
std::vector<ItemType> Shown(const RouletteRoulette& wheel)
{
    std::vector<ItemType> shown;
    for (const auto& item : wheel._rouletteItems)
        shown.push_back(item->CurItemType());
    return shown;
}

int EnabledIcons(const RouletteRouletteItem& item)
{
    return static_cast<int>(std::count_if(item._iconSprites.begin(), item._iconSprites.end(),
                                          [](const auto& icon) { return icon->Enabled(); }));
}

// Installs a fixed list of draws for as long as the object lives. The destructor takes it out
// again, even when a failed ASSERT leaves the test early, so the script cannot leak into other
// tests.
struct ScriptedDraws
{
    explicit ScriptedDraws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    ~ScriptedDraws() { engine::Random::Replace(nullptr); }
};

engine::Rigidbody2D& Body(const RouletteRoulette& wheel)
{
    return *wheel._rigidbody2D;
}

void SetAngle(RouletteRoulette& wheel, float degrees)
{
    wheel.GetTransform().SetEulerAngles({0.0f, 0.0f, degrees});
}

} // namespace

TEST(RouletteRoulette, ScriptedDrawsDealSixDistinctOutcomesInDrawOrder)
{
    RouletteRun run;
    ASSERT_NE(run.wheel, nullptr);
    ASSERT_EQ(run.wheel->_rouletteItems.size(), 6u);
    // A dealt outcome leaves the pool and each draw picks among the rest. That is why the two
    // draws of 0.0 give different results: first StrangeFace, and then ElectricShock once
    // StrangeFace is gone.
    const std::vector<ItemType> expected = {ItemType::Cat,     ItemType::StrangeFace,   ItemType::Experiment,
                                            ItemType::PitFall, ItemType::ElectricShock, ItemType::Dog};
    {
        const ScriptedDraws draws({0.95, 0.0, 0.5, 0.3, 0.0, 0.99});
        EXPECT_EQ(RouletteRoulette::GetRandomItems(6), expected);
    }
    {
        // The same script is installed afresh, because the deal above has used up its draws. Init
        // must then put the outcomes on the items in the order they were drawn.
        const ScriptedDraws draws({0.95, 0.0, 0.5, 0.3, 0.0, 0.99});
        run.wheel->Init();
    }
    EXPECT_EQ(Shown(*run.wheel), expected);
    for (const auto& item : run.wheel->_rouletteItems)
    {
        EXPECT_EQ(EnabledIcons(*item), 1);
        // The outcome's number is used as the index of its icon, so the icons of an item must be
        // in the same order as the enum.
        EXPECT_TRUE(item->_iconSprites[static_cast<std::size_t>(item->CurItemType())]->Enabled());
    }
}

TEST(RouletteRoulette, SeededDealsAreDistinctAndDealEveryOutcome)
{
    // A fixed seed makes the hundred deals the same on every run, so the check that all ten
    // outcomes turn up cannot fail by chance.
    engine::Random::Seed(11);
    std::set<ItemType> dealt;
    for (int deal = 0; deal < 100; ++deal)
    {
        const std::vector<ItemType> items = RouletteRoulette::GetRandomItems(6);
        ASSERT_EQ(items.size(), 6u);
        // A set drops duplicates, so a size of 6 means that no outcome was dealt twice.
        EXPECT_EQ(std::set<ItemType>(items.begin(), items.end()).size(), 6u);
        dealt.insert(items.begin(), items.end());
    }
    EXPECT_EQ(dealt.size(), 10u);
    EXPECT_EQ(RouletteRoulette::GetRandomItems(12).size(), 10u) << "no more than the ten outcomes";
}

TEST(RouletteRoulette, TheFirstDealExplainsHidesTheReactionsAndOpensTheWheel)
{
    RouletteRun run;
    // Only the first deal shows the explanation; after a finished reaction the same mascot is back
    // to "Def".
    EXPECT_EQ(run.wheel->_callMofli->seqObjName, "Setsumei");
    EXPECT_TRUE(run.wheel->_callMofli->GetGameObject().ActiveSelf());
    for (const auto& mofli : run.wheel->moflis)
        EXPECT_FALSE(mofli->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.Front().ActiveSelf());
    EXPECT_TRUE(run.wheel->_vyxElement->Enabled());
    EXPECT_GE(run.wheel->_setsumeiClips.size(), 2u);
    for (const auto& item : run.wheel->_rouletteItems)
        EXPECT_FALSE(item->_flashSpriteRenderer->Enabled());
}

TEST(RouletteRoulette, AHeldWheelNeverStartsAndAReleasedOneStartsOnlyAboveTheThreshold)
{
    RouletteRun run;
    engine::Rigidbody2D& body = Body(*run.wheel);
    const glm::vec3 centre = run.wheel->GetTransform().Position();
    run.Touch(1, engine::TouchAction::Down, centre + glm::vec3(2.5f, 0.0f, 0.0f));
    ASSERT_TRUE(run.wheel->_vyxElement->IsGrabbed());
    for (int i = 1; i <= 20; ++i)
    {
        const float a = 0.25f * static_cast<float>(i);
        // The finger moves on a circle of radius 2.5 around the centre, 0.25 radians at a time, so
        // it only turns the wheel. After 20 steps it has gone 5 radians.
        run.Touch(1, engine::TouchAction::Move, centre + 2.5f * glm::vec3(std::cos(a), std::sin(a), 0.0f));
        EXPECT_FALSE(run.wheel->_isRotate) << "held, turning at " << body.AngularVelocity();
    }
    // The speed is above the starting threshold while the wheel is still held, so the hold alone
    // kept the spin from starting.
    EXPECT_GT(std::abs(body.AngularVelocity()), run.wheel->_startRotateVelocityThreshold);
    run.Touch(1, engine::TouchAction::Up, centre + 2.5f * glm::vec3(std::cos(5.25f), std::sin(5.25f), 0.0f));
    EXPECT_TRUE(run.wheel->_isRotate) << "let go while fast: a spin";

    run.wheel->_isRotate = false;
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(200.0f);
    // The high threshold keeps the frame below from starting a spin by itself, and without drag
    // the speed stays near 200. The speed is then read back and used as the threshold, so the
    // comparison is exact: an equal speed must not start a spin, and one 0.01 above the threshold
    // must.
    run.wheel->_startRotateVelocityThreshold = 1000.0f;
    run.app.Frame();
    const float speed = std::abs(body.AngularVelocity());
    ASSERT_NEAR(speed, 200.0f, 0.01f);
    run.wheel->_startRotateVelocityThreshold = speed;
    run.wheel->UpdateRotate();
    EXPECT_FALSE(run.wheel->_isRotate) << "at the threshold";
    run.wheel->_startRotateVelocityThreshold = speed - 0.01f;
    SetAngle(*run.wheel, 77.0f);
    run.wheel->UpdateRotate();
    EXPECT_TRUE(run.wheel->_isRotate);
    EXPECT_NEAR(run.wheel->_preAngle, 77.0f, 1e-3f) << "the spin counts its ticks from where it starts";
}

TEST(RouletteRoulette, ATickSoundsEachTurnOfThirtyDegreesAndAtOnceAcrossZero)
{
    RouletteRun run;
    struct Case
    {
        float last;
        float now;
        bool tick;
    };
    // A speed this high keeps UpdateRotate from ending the spin, so only the tick is under test.
    Body(*run.wheel).SetAngularVelocity(500.0f);
    // The plain difference of the two angles counts, with no correction at zero. From 20 to 50 it
    // is 30 and ticks, and from 20 to 49 it is 29 and does not. From 350 to 10 the wheel has
    // turned only 20 degrees, but the difference is 340, so it ticks at once.
    for (const Case& c : {Case{20.0f, 50.0f, true}, Case{20.0f, 49.0f, false}, Case{350.0f, 10.0f, true},
                          Case{100.0f, 71.0f, false}, Case{100.0f, 69.0f, true}, Case{0.0f, 359.0f, true}})
    {
        SCOPED_TRACE(testing::Message() << c.last << " to " << c.now);
        engine::AudioMixer::Shared().ClearPlayed();
        run.wheel->_isRotate = true;
        run.wheel->_preAngle = c.last;
        SetAngle(*run.wheel, c.now);
        run.wheel->UpdateRotate();
        EXPECT_EQ(RouletteRun::Played("tick"), c.tick ? 1 : 0);
        // The reference angle moves only when a tick sounds. Without one it stays, so small turns
        // add up over several frames until they reach 30 degrees.
        EXPECT_NEAR(run.wheel->_preAngle, c.tick ? c.now : c.last, 1e-3f);
        EXPECT_TRUE(run.wheel->_isRotate);
    }
}

TEST(RouletteRoulette, TheNearestPictureWinsAndATieGoesToTheEarlierOne)
{
    RouletteRun run;
    RouletteRoulette& wheel = *run.wheel;
    wheel.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    SetAngle(wheel, 0.0f);
    wheel._mark->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // First every picture is moved out of the way, to distances of 3 to 8 from the mark; then two
    // of them are brought close.
    for (std::size_t i = 0; i < wheel._rouletteItems.size(); ++i)
        wheel._rouletteItems[i]->GetTransform().SetLocalPosition({0.0f, 3.0f + static_cast<float>(i), 0.0f});
    wheel._rouletteItems[2]->GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    // In x and y this picture is 1 away, just like picture 2 on the other side. Its depth of 5
    // would put it about 5.1 away if z counted, and then there would be no tie to test.
    wheel._rouletteItems[4]->GetTransform().SetLocalPosition({1.0f, 0.0f, 5.0f});
    EXPECT_EQ(wheel.NearestItem(), wheel._rouletteItems[2].Get()) << "a tie, measured in x and y";
    // Now about 0.71 away against 1, so the later picture wins on distance.
    wheel._rouletteItems[4]->GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    EXPECT_EQ(wheel.NearestItem(), wheel._rouletteItems[4].Get());
    // Without a mark there is nothing to measure from, and the result is null rather than some
    // default picture.
    wheel._mark.Reset(nullptr);
    EXPECT_EQ(wheel.NearestItem(), nullptr);
}

TEST(RouletteRoulette, AStopFlashesTheWinnerStartsItsReactionAndDealsAgainAfterIt)
{
    RouletteRun run;
    RouletteRoulette& wheel = *run.wheel;
    engine::Rigidbody2D& body = Body(wheel);
    SetAngle(wheel, 100.0f);
    run.app.Frame();
    // The winner is looked up before the stop, at the angle at which the wheel will stop, so the
    // test knows which reaction to expect.
    RouletteRouletteItem& winner = *wheel.NearestItem();
    const ItemType type = winner.CurItemType();
    RouletteMofli& reaction = *run.Reaction(type);
    wheel._isRotate = true;
    // Exactly the end threshold: a spin ends at this speed and not only below it. The sideways
    // velocity on the next line must be cleared as well.
    body.SetAngularVelocity(wheel._endRotateVelocityThreshold);
    body.SetVelocity({0.3f, 0.0f});
    wheel.UpdateRotate();
    EXPECT_FALSE(wheel._isRotate);
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(wheel._vyxElement->Enabled()) << "no touches until the next deal";
    EXPECT_EQ(RouletteRun::Played("stop"), 1);
    EXPECT_TRUE(winner._isFlashing);

    const engine::SpriteRenderer& highlight = *winner._flashSpriteRenderer;
    run.Seconds(0.45f);
    EXPECT_FALSE(highlight.Enabled());
    run.Seconds(0.1f);
    EXPECT_TRUE(highlight.Enabled()) << "on at 0.5 s";
    run.Seconds(0.35f);
    EXPECT_TRUE(highlight.Enabled());
    EXPECT_FALSE(reaction.GetGameObject().ActiveSelf());
    run.Seconds(0.1f);
    EXPECT_FALSE(highlight.Enabled()) << "off at 1.0 s";
    EXPECT_FALSE(winner._isFlashing);
    EXPECT_TRUE(reaction.GetGameObject().ActiveSelf()) << "its reaction starts at 1.0 s";
    for (const auto& other : wheel.moflis)
        EXPECT_EQ(other->GetGameObject().ActiveSelf(), other.Get() == &reaction);

    // The flash takes 1.0 s, the call 1.5 s and a single acted part 3 s, so the front object is
    // due at 5.5 s. The delay of 3 s more puts the new deal at 8.5 s. The checks lie on either
    // side of both times.
    run.Seconds(4.35f); // 5.4 s after the stop
    EXPECT_FALSE(run.Front().ActiveSelf());
    run.Seconds(0.25f);
    EXPECT_TRUE(run.Front().ActiveSelf()) << "the reaction's play has ended";
    run.Seconds(2.8f); // 8.45 s
    EXPECT_TRUE(run.Front().ActiveSelf());
    EXPECT_FALSE(wheel._vyxElement->Enabled());
    // Turned away from zero on purpose, so that the zero angle found after the deal must come from
    // the deal.
    SetAngle(wheel, 123.0f);
    run.Seconds(0.2f);
    EXPECT_FALSE(run.Front().ActiveSelf()) << "dealt again";
    EXPECT_TRUE(wheel._vyxElement->Enabled());
    EXPECT_FALSE(reaction.GetGameObject().ActiveSelf());
    EXPECT_EQ(wheel._callMofli->seqObjName, "Def");
    // remainder folds full turns away, so an angle reported just below 360 counts as zero too.
    EXPECT_NEAR(std::remainder(wheel.GetTransform().EulerAngles().z, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(wheel._preAngle, 0.0f);
}

TEST(RouletteRoulette, AFlickSpinsTheWheelWithTicksUntilItStopsOnAReaction)
{
    RouletteRun run;
    RouletteRoulette& wheel = *run.wheel;
    const glm::vec3 centre = wheel.GetTransform().Position();
    const auto at = [&](float degrees)
    {
        const float a = glm::radians(degrees);
        return centre + 2.6f * glm::vec3(std::cos(a), std::sin(a), 0.0f);
    };
    run.Touch(1, engine::TouchAction::Down, at(-30.0f));
    // Six moves of 15 degrees carry the finger from -30 to 60. The release is at the last point,
    // so the spin comes from the speed the wheel already has.
    for (float degrees = -15.0f; degrees <= 60.0f; degrees += 15.0f)
        run.Touch(1, engine::TouchAction::Move, at(degrees));
    run.Touch(1, engine::TouchAction::Up, at(60.0f));
    EXPECT_TRUE(wheel._isRotate);
    int frames = 0;
    // The limit of 600 frames makes a wheel that never stops fail the test instead of hanging it.
    while (wheel._isRotate && frames < 600)
    {
        run.app.Frame();
        ++frames;
    }
    EXPECT_FALSE(wheel._isRotate) << "stopped within ten seconds";
    EXPECT_GE(RouletteRun::Played("tick"), 3);
    EXPECT_EQ(RouletteRun::Played("stop"), 1);
    RouletteRouletteItem* winner = wheel.NearestItem();
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(winner->_isFlashing);
    run.Seconds(1.1f);
    EXPECT_TRUE(run.Reaction(winner->CurItemType())->GetGameObject().ActiveSelf());
}

TEST(RouletteRoulette, InTestModeEveryPictureAndEverySpinIsTheTestOutcome)
{
    RouletteRun run;
    RouletteRoulette& wheel = *run.wheel;
    wheel._isTest = true;
    wheel._testItemType = ItemType::Hula;
    for (int spin = 0; spin < 2; ++spin)
    {
        SCOPED_TRACE(spin);
        wheel.Init();
        for (const auto& item : wheel._rouletteItems)
            EXPECT_EQ(item->CurItemType(), ItemType::Hula);
        // The two spins stop at 47 and 94 degrees, so the outcome does not rest on one particular
        // picture being nearest to the mark.
        SetAngle(wheel, 47.0f * static_cast<float>(spin + 1));
        wheel._isRotate = true;
        // A standing wheel is below the end threshold, so the single UpdateRotate call ends the
        // spin at once. The 1.1 s that follow cover the flash before the reaction starts.
        Body(wheel).SetAngularVelocity(0.0f);
        wheel.UpdateRotate();
        run.Seconds(1.1f);
        EXPECT_TRUE(run.Reaction(ItemType::Hula)->GetGameObject().ActiveSelf());
    }
}

TEST(RouletteRoulette, TheNameAndColourButtonsHideTheTitleAndBlackenTheWheel)
{
    RouletteRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->cardTitle, "Roulette");
    const engine::SpriteRenderer& titleRenderer = *title->GetComponent<engine::SpriteRenderer>();
    const engine::SpriteRenderer& wheelRenderer = *run.wheel->GetComponent<engine::SpriteRenderer>();
    // The mascot's current picture is taken before any click, so the colour is checked on the
    // object that was showing at that moment.
    const engine::SpriteRenderer& mascot = *run.wheel->_callMofli->curObj->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(titleRenderer.Enabled());
    ASSERT_EQ(wheelRenderer.color, engine::Color::White());

    menu->OnClickNameButton();
    EXPECT_FALSE(titleRenderer.Enabled());
    menu->OnClickColorButton();
    EXPECT_EQ(wheelRenderer.color, engine::Color::Black());
    EXPECT_EQ(run.wheel->_rouletteItems[0]->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black());
    EXPECT_EQ(mascot.color, engine::Color::Black());

    // Both buttons are switches: a second click on each brings the title and the colours back.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    EXPECT_TRUE(titleRenderer.Enabled());
    EXPECT_EQ(wheelRenderer.color, engine::Color::White());
}
