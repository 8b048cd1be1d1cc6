/*
 * Tests the plain box in which balls spark and sound when they meet hard and the mascot answers
 * with a new face and a voice. Some tests hand collision reports straight to the main object,
 * which fixes speed and order exactly; others throw or drag balls and let physics produce the
 * contact. The main object remembers the balls that have met during a frame, so tests let a frame
 * pass whenever they need a fresh start. Sparks and sounds are compared with a reading taken just
 * before the action, since the scene may have made some of its own.
 */
#include "cards/Sball/SballBody.h"
#include "cards/Sball/SballMain.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/Sball/SballRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableLimited.h"
#include "touch/vyx/VyxSoundLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using sball_test::OneShots;
using sball_test::Report;
using sball_test::Sparks;

namespace
{

// The box played until its balls have flown in and come to rest.
struct SballRun : CardSceneRun
{
    SballMain* main = nullptr;
    SballBody* mofli = nullptr;
    SballBody* red = nullptr;
    SballBody* blue = nullptr;

    // Plays 300 frames, five seconds at 60 a second, before looking anything up. A name that is
    // not found leaves its pointer null, and the tests assert on some of these before use.
    SballRun()
    {
        EXPECT_TRUE(loader.LoadScene("Sball"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(300);
        main = engine::FindObjectOfType<SballMain>();
        mofli = Ball("Mofli");
        red = Ball("BallRed");
        blue = Ball("BallBlue");
    }
    static SballBody* Ball(const std::string& name)
    {
        engine::GameObject* ball = engine::FindGameObject("Balls/" + name);
        return ball ? ball->GetComponent<SballBody>() : nullptr;
    }
    static engine::Collider2D& Collider(SballBody& ball) { return *ball.GetComponent<engine::Collider2D>(); }
    // Needs both the mascot and its selector to be present; neither is checked here.
    int Face() const { return mofli->aos->CurObjIndex(); }
    // Two balls lifted above the others, weightless, rushing at each other.
    void Launch(SballBody& a, SballBody& b, float speed)
    {
        for (auto [ball, x] : {std::pair{&a, -3.0f}, std::pair{&b, 3.0f}})
        {
            engine::Rigidbody2D& body = *ball->GetComponent<engine::Rigidbody2D>();
            body.SetGravityScale(0.0f);
            body.SetPosition({x, 4.0f});
            body.SetVelocity({x < 0 ? speed : -speed, 0.0f});
        }
    }
};

} // namespace

TEST(SballMain, OnlyARelativeSpeedAboveFiveSparksAndSoundsOncePerPair)
{
    SballRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.red, nullptr);
    ASSERT_NE(run.blue, nullptr);
    struct Case
    {
        float speed;
        int sparks;
    };
    // The limit of 5 is exclusive, so 5.0 is silent and 5.01 is not. The -40 shows that the size
    // of the velocity counts and not its sign.
    for (const Case& c : {Case{5.0f, 0}, Case{5.01f, 1}, Case{-40.0f, 1}, Case{0.5f, 0}})
    {
        SCOPED_TRACE(c.speed);
        // Clears the marks of the case before; otherwise the third case would be dropped, as this
        // pair has already met in the second. The readings follow the frame because sparks and
        // clips can end during it.
        run.app.Frame();
        const int sparks = Sparks();
        const std::size_t sounding = OneShots();
        run.main->OnCollided(Report(SballRun::Collider(*run.red), SballRun::Collider(*run.blue), c.speed));
        run.main->OnCollided(Report(SballRun::Collider(*run.blue), SballRun::Collider(*run.red), c.speed));
        EXPECT_EQ(Sparks(), sparks + c.sparks) << "the second ball's report of the same contact is ignored";
        EXPECT_EQ(OneShots(), sounding + static_cast<std::size_t>(c.sparks));
    }
}

TEST(SballMain, AReportOfTwoBallsThatBothMetOthersThisFrameIsIgnoredAndTheMarksClearEachFrame)
{
    SballRun run;
    SballBody* green = SballRun::Ball("BallGreen");
    ASSERT_NE(green, nullptr);
    run.app.Frame();
    const int sparks = Sparks();
    // A report is dropped only if both of its balls are already marked. This one marks red and
    // green; the next still counts because blue is new, even though green is not.
    run.main->OnCollided(Report(SballRun::Collider(*run.red), SballRun::Collider(*green), 20.0f));
    run.main->OnCollided(Report(SballRun::Collider(*run.blue), SballRun::Collider(*green), 20.0f));
    EXPECT_EQ(Sparks(), sparks + 2) << "one new ball in each report";
    // These two have not met each other, but both are marked by now, so the report is taken for a
    // repeat.
    run.main->OnCollided(Report(SballRun::Collider(*run.red), SballRun::Collider(*run.blue), 20.0f));
    EXPECT_EQ(Sparks(), sparks + 2) << "red and blue both met green already";
    run.app.Frame();
    // The frame empties the list, and the same report that was just ignored then counts.
    EXPECT_TRUE(run.main->bodyList.empty());
    run.main->OnCollided(Report(SballRun::Collider(*run.red), SballRun::Collider(*run.blue), 20.0f));
    EXPECT_EQ(Sparks(), sparks + 3) << "a new frame";
}

TEST(SballMain, AWallNeverMakesABallReactHoweverFast)
{
    SballRun run;
    engine::GameObject* wall = engine::FindGameObject("Walls/WallLeft");
    ASSERT_NE(wall, nullptr);
    engine::Collider2D& wallCollider = *wall->GetComponent<engine::Collider2D>();
    run.app.Frame();
    const int face = run.Face();
    const int sparks = Sparks();
    const std::size_t sounding = OneShots();
    // The wall is tried on both sides of the report, at a hundred times the limit, so neither
    // order may slip through.
    run.main->OnCollided(Report(wallCollider, SballRun::Collider(*run.mofli), 500.0f));
    run.main->OnCollided(Report(SballRun::Collider(*run.mofli), wallCollider, 500.0f));
    EXPECT_EQ(run.Face(), face);
    EXPECT_EQ(Sparks(), sparks);
    EXPECT_EQ(OneShots(), sounding);
    // A wall contact does not mark the ball either, so a ball it meets in the same frame can still
    // set off a spark.
    EXPECT_TRUE(run.main->bodyList.empty());
}

TEST(SballScene, TwoBallsFlungTogetherSparkAtTheContactAndTheMascotPullsAFaceAndSpeaksOnce)
{
    SballRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.mofli, nullptr);
    ASSERT_NE(run.mofli->aos.Get(), nullptr);
    // Set before the throw, because the voice list is picked by the language in force at the
    // moment of the hit.
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
    const int face = run.Face();
    const int sparks = Sparks();
    const std::size_t sounding = OneShots();
    run.Launch(*run.mofli, *run.red, 8.0f);
    int frames = 0;
    // Ends with the first spark. The balls need about 0.23 seconds, some 14 frames, so 60 is a
    // generous limit that keeps a miss from looping for ever.
    while (Sparks() == sparks && frames++ < 60)
        run.app.Frame();
    ASSERT_EQ(Sparks(), sparks + 1);
    EXPECT_NE(run.Face(), face) << "a different face";
    ASSERT_NE(run.mofli->curClip, nullptr);
    const SballBody::Clips& jp = run.mofli->clipsJP;
    EXPECT_NE(std::find(jp.begin(), jp.end(), run.mofli->curClip), jp.end()) << "a Japanese voice";
    // The thrown partner is an ordinary ball without a voice, so just the mascot adds to the
    // bounce.
    EXPECT_EQ(OneShots(), sounding + 2) << "one bounce and one voice";
    engine::GameObject* spark = nullptr;
    for (SequencialObjectController* player : engine::FindObjectsOfType<SequencialObjectController>())
        if (player->GetGameObject().Name() == "Spark(Clone)")
            spark = &player->GetGameObject();
    ASSERT_NE(spark, nullptr);
    // The balls close 3.7 units at 16 units a second, meeting 1.85 units in from each side.
    EXPECT_NEAR(spark->GetTransform().Position().x, 0.15f, 0.3f) << "where the balls touch";
    EXPECT_NEAR(spark->GetTransform().Position().y, 4.0f, 0.3f);
    EXPECT_EQ(spark->GetTransform().Position().z, 0.0f);
    run.app.RunFrames(60);
    EXPECT_EQ(Sparks(), 0) << "the spark removes itself";
    for (const auto& record : log.records)
        EXPECT_NE(record.level, engine::LogLevel::Error) << record.message;
}

TEST(SballBody, TheMascotSpeaksTheCurrentLanguageAndAnEmptyListStillChangesItsFace)
{
    SballRun run;
    using Language = LocalizeSystem::Language;
    struct Case
    {
        Language language;
        const SballBody::Clips* clips;
    };
    // The language changes between calls on the same ball, so the list has to be chosen anew at
    // each hit. Here one hit is enough for a reaction, unlike in the hyper box.
    for (const Case& c : {Case{Language::Chinese, &run.mofli->clipsCN}, Case{Language::Japanese, &run.mofli->clipsJP},
                          Case{Language::English, &run.mofli->clipsEN}})
    {
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        run.mofli->RecieveFeedBack();
        EXPECT_EQ(run.mofli->clips, *c.clips);
        EXPECT_NE(std::find(c.clips->begin(), c.clips->end(), run.mofli->curClip), c.clips->end());
    }
    LocalizeSystem::ChangeCurrentLanguage(Language::English);
    // Emptied while English is the current language, so the next hit finds nothing to say. The
    // face must still change, and the clip of the earlier hit must not be left behind.
    run.mofli->clipsEN.clear();
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    engine::CaptureLog log;
    const int face = run.Face();
    const std::size_t sounding = OneShots();
    run.mofli->RecieveFeedBack();
    EXPECT_NE(run.Face(), face);
    EXPECT_EQ(run.mofli->curClip, nullptr);
    EXPECT_EQ(OneShots(), sounding);
    EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(),
                            [](const engine::LogRecord& r) { return r.message == "Clip is null"; }));
    const int redShots = static_cast<int>(OneShots());
    run.red->RecieveFeedBack();
    EXPECT_EQ(static_cast<int>(OneShots()), redShots) << "other balls have no voice";
}

TEST(SballScene, ADraggedBallStaysInTheBoxAndFliesOffWhenLetGo)
{
    SballRun run;
    for (SballBody* ball : engine::FindObjectsOfType<SballBody>())
    {
        SCOPED_TRACE(ball->GetGameObject().Name());
        // The limit applies to the centre, so one radius is taken off for the rim to stop at the
        // wall: a radius of 1 gives 8.9 by 5.4.
        const float r = ball->GetComponent<engine::CircleCollider2D>()->Radius();
        const glm::vec2 limit = ball->GetComponent<VyxDragableLimited>()->limitDistance;
        EXPECT_NEAR(limit.x, 9.9f - r, 1e-4f);
        EXPECT_NEAR(limit.y, 6.4f - r, 1e-4f);
    }
    engine::Transform& ball = run.blue->GetTransform();
    glm::vec3 at = ball.Position();
    run.Touch(1, engine::TouchAction::Down, at);
    // The finger travels 18 units left and 9 up in all, to drag the ball against the limits at the
    // left and the top.
    for (int i = 0; i < 30; ++i)
    {
        at += glm::vec3(-0.6f, 0.3f, 0.0f);
        run.Touch(1, engine::TouchAction::Move, at);
    }
    // The finger rests outside or at the edge for half a second, and the ball must not creep after
    // it. The 0.05 below allows for small overshoot.
    run.app.RunFrames(30);
    const float r = run.blue->GetComponent<engine::CircleCollider2D>()->Radius();
    EXPECT_GE(ball.Position().x, -9.9f + r - 0.05f) << "held inside the box, finger or not";
    EXPECT_LE(ball.Position().y, 6.4f - r + 0.05f);
    // Three long moves of about 1.8 units each just before the finger lifts give the ball its
    // throwing speed; a lift from rest would give none.
    for (int i = 0; i < 3; ++i)
    {
        at += glm::vec3(1.5f, -1.0f, 0.0f);
        run.Touch(1, engine::TouchAction::Move, at);
    }
    run.Touch(1, engine::TouchAction::Up, at);
    EXPECT_GT(glm::length(run.blue->GetComponent<engine::Rigidbody2D>()->Velocity()), 5.0f) << "flung";
    // Five seconds let the flung ball hit walls and other balls, so all of them are checked for
    // having left the box.
    run.app.RunFrames(300);
    for (SballBody* b : engine::FindObjectsOfType<SballBody>())
    {
        const glm::vec3 p = b->GetTransform().Position();
        EXPECT_LT(std::abs(p.x), 9.9f) << b->GetGameObject().Name();
        EXPECT_LT(std::abs(p.y), 6.4f) << b->GetGameObject().Name();
    }
}

TEST(SballScene, TheBoxAndItsCeilingStayBelowTheToolBar)
{
    SballRun run;
    // The screen is 15.36 units high, so its top is at 7.68 with the middle at 0. The bar takes
    // 1.52 off that.
    constexpr float TOOL_BAR_BOTTOM = 6.16f; // the bar's 76 px at the top of a 768 px screen, 50 px a unit
    const engine::GameObject* box = engine::FindGameObject("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->GetComponent<engine::SpriteRenderer>()->GetBounds().Max().y, TOOL_BAR_BOTTOM);
    const engine::GameObject* ceiling = engine::FindGameObject("Walls/Ceiling");
    ASSERT_NE(ceiling, nullptr);
    // Half the height below the centre gives the lower edge, the one a rising ball hits. This
    // counts on a ceiling without scale or rotation and a collider without offset.
    const float underside =
        ceiling->GetTransform().Position().y - ceiling->GetComponent<engine::BoxCollider2D>()->Size().y * 0.5f;
    EXPECT_LE(underside, TOOL_BAR_BOTTOM) << "a ball flung upwards bounces off below the bar";
}
