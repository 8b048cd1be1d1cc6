/*
 * Tests the hyper box by loading its scene, letting the bodies settle and then driving them in one
 * of three ways: collision reports handed straight to the main object, direct calls on a body or
 * set, or real touches and physics. Reports follow a path from the main object to both bodies,
 * which raises the shared bounce count, the bodies' own counts and the bouncy material. Marks of
 * who has met whom last for one frame, so a test that wants a second hit counted must let a frame
 * pass first. Tests that compare exact counts calm the scene beforehand, because stray contacts
 * would add to them.
 */
#include "cards/Sball/SballBodyHyper.h"
#include "cards/Sball/SballMainHyper.h"
#include "cards/Sball/SballObjectContainerHyper.h"
#include "cards/Sball/SballObjectManagerHyper.h"
#include "cards/Sball/SballPhysicsMaterialControllerHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Log.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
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
#include <vector>

using sball_test::OneShots;
using sball_test::Report;
using sball_test::Sparks;

namespace
{

// The hyper box played until its bodies have flown in and come to rest.
struct SballHyperRun : CardSceneRun
{
    SballMainHyper* main = nullptr;

    // Uses EXPECT because the fatal ASSERT macros cannot be used in a constructor. The 180 frames
    // are three seconds at 60 a second, and the lookup comes last so that the scene is fully
    // running.
    SballHyperRun()
    {
        EXPECT_TRUE(loader.LoadScene("Sball_hyper"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(180);
        main = engine::FindObjectOfType<SballMainHyper>();
    }
    // Takes a path below Sets, such as Set0/BodyBall, and gives null when the object or its
    // component is absent, so callers can assert on it.
    static SballBodyHyper* Body(const std::string& path)
    {
        engine::GameObject* body = engine::FindGameObject("Sets/" + path);
        return body ? body->GetComponent<SballBodyHyper>() : nullptr;
    }
    // Dereferences both lookups, so the index must name a set in the scene; the tests use 0 to 5.
    static SballObjectContainerHyper& Set(int index)
    {
        return *engine::FindGameObject("Sets/Set" + std::to_string(index))->GetComponent<SballObjectContainerHyper>();
    }
    static engine::Collider2D& Collider(SballBodyHyper& body) { return *body.GetComponent<engine::Collider2D>(); }
    static int Look(SballBodyHyper& body) { return body.GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    static engine::Color Trail(SballBodyHyper& body)
    {
        return body.GetComponent<engine::TrailRenderer>()->sharedMaterial->MainColor();
    }
    // Every shown body stopped, weightless and apart, every count back at zero: only the test's reports count.
    void Calm()
    {
        int i = 0;
        for (SballBodyHyper* body : engine::FindObjectsOfType<SballBodyHyper>())
        {
            engine::Rigidbody2D& rb = *body->GetComponent<engine::Rigidbody2D>();
            rb.SetGravityScale(0.0f);
            rb.SetVelocity(glm::vec2(0.0f));
            rb.SetAngularVelocity(0.0f);
            // Lays the bodies on a grid four wide and two high, with x at -6, -2, 2 and 6. The
            // sixth body has i = 5, so it goes to x = -2, y = -2.5. There are eight separate
            // places; a ninth body would land on the fifth. The lane at y = 0 stays free for the
            // throwing test.
            rb.SetPosition({-6.0f + 4.0f * static_cast<float>(i % 4), i < 4 ? 2.5f : -2.5f});
            body->collisionCount = 0;
            body->colCount = 0;
            ++i;
        }
        app.RunFrames(3);
        // Comes after the three frames so that contacts still ending while the bodies move apart
        // cannot leave a count behind. The tests read bouceCount as 0 straight after this.
        main->NextContainer();
    }
    // One hard report between the two in a frame of its own.
    void HardHit(SballBodyHyper& incoming, SballBodyHyper& receiver, float speed = 20.0f)
    {
        app.Frame();
        main->OnCollided(Report(Collider(incoming), Collider(receiver), speed));
    }
};

// Adds up the differences of all four channels and allows a total below 0.001, so rounding passes
// but a visibly different colour does not.
bool Same(engine::Color a, engine::Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
}

} // namespace

TEST(SballHyperScene, ShowsTheFirstBodyOfEachSetWithItsFirstTrailColour)
{
    SballHyperRun run;
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        SballObjectContainerHyper& set = SballHyperRun::Set(i);
        ASSERT_EQ(set.rigidbodies.size(), 3u);
        // Each set holds three bodies, and just the one at index 0 may be active at the start.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(set.rigidbodies[k]->GetGameObject().ActiveSelf(), k == 0);
        SballBodyHyper& body = *set.rigidbodies[0]->GetComponent<SballBodyHyper>();
        EXPECT_TRUE(Same(SballHyperRun::Trail(body), body.Colors().front()));
        const glm::vec3 p = body.GetTransform().Position();
        EXPECT_LT(std::abs(p.x), 9.9f);
        EXPECT_LT(std::abs(p.y), 6.4f);
        // A ball's centre must stop one radius short of the wall, so a radius of 1 would give 8.9
        // by 5.4. Bodies of other shapes get the full 9.9 by 6.4, whatever their size.
        const glm::vec2 limit = body.GetComponent<VyxDragableLimited>()->limitDistance;
        if (body.Mofli == SballMofli::BALL)
        {
            const float r = body.GetComponent<engine::CircleCollider2D>()->Radius();
            EXPECT_NEAR(limit.x, 9.9f - r, 1e-4f);
            EXPECT_NEAR(limit.y, 6.4f - r, 1e-4f);
        }
        else
        {
            EXPECT_EQ(limit, glm::vec2(9.9f, 6.4f));
        }
    }
    // One more second of play, so that errors logged by running bodies are caught as well as those
    // from the checks above.
    run.app.RunFrames(60);
    for (const auto& record : log.records)
        EXPECT_NE(record.level, engine::LogLevel::Error) << record.message;
}

TEST(SballBodyHyper, ABodyFlungAtAHundredAndTwentyMovesAtEightyAfterTheNextPhysicsStep)
{
    SballHyperRun run;
    SballBodyHyper* body = SballHyperRun::Body("Set0/BodyBall");
    ASSERT_NE(body, nullptr);
    engine::Rigidbody2D& rb = *body->GetComponent<engine::Rigidbody2D>();
    // Without gravity and drag the speed can fall only through the cap, and the direction cannot
    // bend.
    rb.SetGravityScale(0.0f);
    rb.SetDrag(0.0f);
    rb.SetPosition({-5.0f, 2.0f});
    // The vector is already of length one (0.9216 + 0.0784), and normalising removes the rounding
    // left over. At 120 the components are 115.2 and 33.6.
    const glm::vec2 direction = glm::normalize(glm::vec2(0.96f, 0.28f));
    rb.SetVelocity(direction * 120.0f);
    // Stops at the first frame that shows the cap at work, and after four frames at the latest. At
    // 2 units a frame the body gets at most 8 units from x = -5, so it does not reach the right
    // wall and lose speed there.
    for (int i = 0; i < 4 && glm::length(rb.Velocity()) > 100.0f; ++i)
        run.app.Frame();
    EXPECT_NEAR(glm::length(rb.Velocity()), 80.0f, 0.01f);
    // The cap has to scale the whole vector. Cutting each component to 80 by itself would give 80
    // and 33.6, which points another way and fails here.
    EXPECT_NEAR(glm::dot(glm::normalize(rb.Velocity()), direction), 1.0f, 1e-4f);
}

TEST(SballBodyHyper, TheMascotChangesAndSpeaksAtEveryTenthHardHitOthersAtEveryOneFromTheTenth)
{
    SballHyperRun run;
    SballBodyHyper* mofli = SballHyperRun::Body("Set5/MofliBall");
    SballBodyHyper* other = SballHyperRun::Body("Set0/BodyBall");
    ASSERT_NE(mofli, nullptr);
    ASSERT_NE(other, nullptr);
    mofli->collisionCount = 0; // the bodies met while they settled
    other->collisionCount = 0;
    // Two rounds prove that the mascot's count starts again: its tenth hit sets it to zero, so the
    // next nine are quiet once more. A count that ran on would already react to the first hit of
    // the second round.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        const int look = SballHyperRun::Look(*mofli);
        const std::size_t sounding = OneShots();
        // Calls the body directly and runs no frame, so no clip can end between the readings and
        // the number of sounding clips compares exactly.
        for (int i = 0; i < 9; ++i)
            mofli->RecieveFeedBack();
        EXPECT_EQ(SballHyperRun::Look(*mofli), look) << "the ninth changes nothing";
        EXPECT_EQ(OneShots(), sounding);
        mofli->RecieveFeedBack();
        EXPECT_NE(SballHyperRun::Look(*mofli), look);
        EXPECT_EQ(mofli->curMofliIndex, SballHyperRun::Look(*mofli));
        // The look and the trail colour share one index, so the list of colours must reach as far
        // as the looks do.
        EXPECT_TRUE(Same(SballHyperRun::Trail(*mofli), mofli->Colors()[mofli->curMofliIndex]));
        EXPECT_EQ(OneShots(), sounding + 1) << "one voice";
        EXPECT_NE(mofli->curClip, nullptr);
        EXPECT_EQ(mofli->collisionCount, 0);
    }
    const int first = SballHyperRun::Look(*other);
    // Unlike the mascot's, this body's count is not reset. Hits 1 to 9 change nothing, then hits
    // 10, 11 and 12 each bring a new look, and the count stands at 12 at the end.
    for (int i = 0; i < 9; ++i)
        other->RecieveFeedBack();
    EXPECT_EQ(SballHyperRun::Look(*other), first);
    const std::size_t sounding = OneShots();
    for (int i = 0; i < 3; ++i)
    {
        const int look = SballHyperRun::Look(*other);
        other->RecieveFeedBack();
        EXPECT_NE(SballHyperRun::Look(*other), look) << "hit " << 10 + i;
        EXPECT_TRUE(Same(SballHyperRun::Trail(*other), other->Colors()[other->curMofliIndex]));
    }
    EXPECT_EQ(other->collisionCount, 12) << "kept";
    EXPECT_EQ(OneShots(), sounding) << "no voice";
}

TEST(SballMainHyper, ASoftContactCountsNothingAndAHardOneSparksCountsAndSharesTheBouncyMaterial)
{
    SballHyperRun run;
    SballBodyHyper& a = *SballHyperRun::Body("Set0/BodyBall");
    SballBodyHyper& b = *SballHyperRun::Body("Set1/BodyTri");
    run.Calm();
    const int sparks = Sparks();
    // The limit itself does not count: 5.0 leaves every counter at zero and 5.01 is the first
    // speed that registers.
    run.HardHit(a, b, 5.0f);
    EXPECT_EQ(Sparks(), sparks);
    EXPECT_EQ(run.main->bouceCount, 0);
    EXPECT_EQ(a.colCount + b.colCount + a.collisionCount + b.collisionCount, 0);
    run.HardHit(a, b, 5.01f);
    EXPECT_EQ(Sparks(), sparks + 1);
    // Physics reports a contact once to each body, so the mirrored report follows here in the same
    // frame. It must not add a spark or a count, or each meeting would weigh double.
    run.main->OnCollided(Report(SballHyperRun::Collider(b), SballHyperRun::Collider(a), 5.01f));
    EXPECT_EQ(Sparks(), sparks + 1) << "the pair's second report";
    EXPECT_EQ(run.main->bouceCount, 1);
    EXPECT_EQ(a.colCount, 1);
    EXPECT_EQ(b.collisionCount, 1);
    // The curve is read at the new count of 1, not at the count before the hit.
    EXPECT_FLOAT_EQ(run.main->physicsMaterial->Bounciness(), run.main->BounceCurve().Evaluate(1.0f));
    EXPECT_FLOAT_EQ(run.main->curBounce, run.main->physicsMaterial->Bounciness());
    EXPECT_GT(run.main->curBounce, 1.0f);
    EXPECT_EQ(SballHyperRun::Collider(a).SharedMaterial(), run.main->physicsMaterial) << "the incoming body";
    // The receiving body gets a material of its own with 0.9 for both values, so raising the
    // shared bounciness does not reach it until it is the incoming one.
    const auto& own = SballHyperRun::Collider(b).SharedMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, run.main->physicsMaterial);
    EXPECT_FLOAT_EQ(own->Bounciness(), 0.9f);
    EXPECT_FLOAT_EQ(own->Friction(), 0.9f);

    // Set by hand to a value beyond the curve's top. The next hit still raises the count to 2 but
    // leaves the 1.61 alone, where reading the curve again would have overwritten it.
    run.main->physicsMaterial->SetBounciness(1.61f);
    run.HardHit(a, b);
    EXPECT_FLOAT_EQ(run.main->physicsMaterial->Bounciness(), 1.61f) << "past the top the curve is left";
    EXPECT_EQ(run.main->bouceCount, 2);
}

TEST(SballMainHyper, TenUnheldHardHitsSwapABodyForTheNextOfItsSetInPlaceAndHeldHitsDoNotCount)
{
    SballHyperRun run;
    SballBodyHyper& held = *SballHyperRun::Body("Set0/BodyBall");
    SballBodyHyper& loose = *SballHyperRun::Body("Set1/BodyTri");
    run.Calm();
    const glm::vec3 heldAt = held.GetTransform().Position();
    // Calm left the bodies weightless and apart, so this position still belongs to the body and
    // the finger lands on it.
    run.Touch(1, engine::TouchAction::Down, heldAt);
    ASSERT_TRUE(held.IsGrabbed());
    EXPECT_FALSE(held.GetComponent<engine::TrailRenderer>()->Enabled()) << "no trail while held";
    // Nine hits stop one short of the swap. The held body takes part in all of them and stays at
    // 0, while its partner counts each one.
    for (int i = 0; i < 9; ++i)
        run.HardHit(held, loose);
    EXPECT_EQ(held.colCount, 0);
    EXPECT_EQ(loose.colCount, 9);
    run.Touch(1, engine::TouchAction::Up, held.GetTransform().Position());
    EXPECT_TRUE(held.GetComponent<engine::TrailRenderer>()->Enabled());

    engine::Rigidbody2D& looseBody = *loose.GetComponent<engine::Rigidbody2D>();
    // The tenth hit makes the loose body due for a swap, but it is still shown when the report
    // returns. That leaves room to give it a known velocity before the frame that replaces it.
    run.HardHit(held, loose);
    EXPECT_EQ(loose.colCount, 10);
    // Weightless again, so that the velocity handed to the next body is the one set here and not
    // one bent by a step of gravity.
    looseBody.SetGravityScale(0.0f);
    looseBody.SetVelocity({3.0f, 4.0f});
    const glm::vec3 place = loose.GetTransform().Position();
    run.app.Frame(); // the swap waits for the frame's end
    EXPECT_FALSE(loose.GetGameObject().ActiveSelf());
    SballObjectContainerHyper& set = SballHyperRun::Set(1);
    EXPECT_EQ(set.curIndex, 1);
    engine::Rigidbody2D& next = *set.rigidbodies[1].Get();
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());
    EXPECT_EQ(next.GetComponent<SballBodyHyper>()->Mofli, SballMofli::SQU);
    // The allowance covers the movement during the swap frame: at speed 5 that is about 0.08
    // units.
    EXPECT_NEAR(glm::length(next.GetTransform().Position() - place), 0.0f, 0.2f) << "in the old one's place";
    EXPECT_NEAR(next.Velocity().x, 3.0f, 0.3f) << "with its speed";
    EXPECT_NEAR(next.Velocity().y, 4.0f, 0.3f);
    // The count goes back to zero on the hidden body, so it would need ten fresh hits if it is
    // shown again.
    EXPECT_EQ(loose.colCount, 0);
    // Further frames make sure that one swap does not set off another.
    run.app.RunFrames(5);
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());
}

TEST(SballMainHyper, ATouchResetsTheBouncinessOnlyAfterTwoHundredCountedContacts)
{
    SballHyperRun run;
    SballBodyHyper& a = *SballHyperRun::Body("Set0/BodyBall");
    SballBodyHyper& b = *SballHyperRun::Body("Set2/BodySqu");
    // Starts just below the limit to save playing 198 contacts. One hit gives 199, where a tap
    // must do nothing, and the second gives 200, where it must reset.
    run.main->bouceCount = 198;
    run.HardHit(a, b);
    run.app.Frame();
    EXPECT_EQ(run.main->bouceCount, 199);
    run.Tap(b.GetTransform().Position());
    EXPECT_FALSE(run.main->switchFlag);
    EXPECT_EQ(run.main->bouceCount, 199) << "a touch changes nothing yet";
    EXPECT_GT(run.main->physicsMaterial->Bounciness(), 1.0f);
    run.HardHit(a, b);
    // The flag is read after a full frame has run since the hit that brought the count to 200.
    run.app.Frame();
    EXPECT_TRUE(run.main->switchFlag);
    run.Tap(b.GetTransform().Position());
    // The tap uses up the flag and clears the count together with the bounciness, so another reset
    // needs a further 200 contacts.
    EXPECT_FALSE(run.main->switchFlag);
    EXPECT_EQ(run.main->bouceCount, 0);
    EXPECT_FLOAT_EQ(run.main->physicsMaterial->Bounciness(), 1.0f);
    EXPECT_FLOAT_EQ(run.main->curBounce, 1.0f);
}

TEST(SballBodyHyper, TooFewColoursForItsLooksAreReportedAndTheBodyKeepsItsLook)
{
    SballHyperRun run;
    SballObjectContainerHyper& set = SballHyperRun::Set(3);
    // The second body of the set has been hidden since the scene loaded, so its colours can be cut
    // down before it is first shown.
    SballBodyHyper& hidden = *set.rigidbodies[1]->GetComponent<SballBodyHyper>();
    ASSERT_FALSE(hidden.GetGameObject().ActiveSelf());
    hidden.SetColors({engine::Color::White()});
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    // Capturing begins before the body is shown, because the complaint about its colours comes
    // while it wakes or in the frame after.
    engine::CaptureLog log;
    // Shows the body at index 1 in the place of the first one and at rest.
    set.Active(set.rigidbodies[0]->GetTransform(), 1, glm::vec2(0.0f));
    run.app.Frame();
    ASSERT_TRUE(hidden.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(),
                            [](const engine::LogRecord& r)
                            {
                                return r.level == engine::LogLevel::Error &&
                                       r.message.find("Sets/Set3/BodySqu") != std::string::npos &&
                                       r.message.find("two colours") != std::string::npos;
                            }));
    // Twelve hits go past the tenth, from which a body with enough colours would change. With a
    // single colour it must stay on look 0 and not index past the end of the list.
    for (int i = 0; i < 12; ++i)
        hidden.RecieveFeedBack();
    EXPECT_EQ(SballHyperRun::Look(hidden), 0);
    EXPECT_EQ(hidden.curMofliIndex, 0);
}

TEST(SballObjectManagerHyper, ASwitchShowsTheNextSetInThePlacesOfTheOneBeforeAndRefusesAMissingSet)
{
    SballHyperRun run;
    SballObjectManagerHyper& manager = *engine::FindObjectOfType<SballObjectManagerHyper>();
    SballObjectContainerHyper& first = SballHyperRun::Set(3);
    SballObjectContainerHyper& second = SballHyperRun::Set(4);
    // Two sets make 0 and 1 the valid indices, which makes the later 2 the first one out of range.
    manager.SetContainerHypers({&first, &second});
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    const std::vector<engine::Transform*> places = first.GetTransforms();
    // Copies the positions before the switch, since the transforms behind the pointers may move
    // afterwards.
    std::vector<glm::vec3> at;
    for (engine::Transform* t : places)
        at.push_back(t->Position());
    engine::CaptureLog log;
    manager.NextContainer();
    EXPECT_EQ(manager.curIndex, 1);
    // Places are matched by index: body i of the new set stands where body i of the old one was.
    // No frame runs in between, so the tolerance can be tight.
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(first.rigidbodies[i]->GetGameObject().ActiveSelf());
        EXPECT_TRUE(second.rigidbodies[i]->GetGameObject().ActiveSelf());
        EXPECT_NEAR(glm::length(second.rigidbodies[i]->GetTransform().Position() - at[i]), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(),
                            [](const engine::LogRecord& r) { return r.message == "0========="; }));
    // Empties the records so that the refused switch can be shown to log exactly one.
    log.Clear();
    // A missing set must be refused before anything is hidden; otherwise the box would be left
    // empty.
    manager.Switch(2);
    EXPECT_EQ(manager.curIndex, 1);
    EXPECT_TRUE(second.rigidbodies[0]->GetGameObject().ActiveSelf()) << "nothing hidden";
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, engine::LogLevel::Error);
    run.app.RunFrames(10);
}

TEST(SballPhysicsMaterialControllerHyper, GivesItsColliderItsOwnMaterialOrRemovesItselfWithoutOne)
{
    SballHyperRun run;
    engine::GameObject* wall = engine::FindGameObject("Walls/Floor");
    ASSERT_NE(wall, nullptr);
    auto& controller = *wall->GetComponent<SballPhysicsMaterialControllerHyper>();
    const auto& material = wall->GetComponent<engine::Collider2D>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "TestPhysicsMat");
    EXPECT_FLOAT_EQ(material->Bounciness(), controller.defaultBounciness);
    EXPECT_FLOAT_EQ(material->Friction(), controller.defaultFriction);
    // One call raises the bounciness by 0.15 on the very material the collider holds, so the
    // reference taken above sees the change.
    controller.Collision();
    EXPECT_FLOAT_EQ(material->Bounciness(), controller.defaultBounciness + 0.15f);

    // This object has no collider to receive a material. Two frames let the component start, find
    // that out and be removed.
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    bare.AddComponent<SballPhysicsMaterialControllerHyper>();
    run.app.RunFrames(2);
    EXPECT_EQ(bare.GetComponent<SballPhysicsMaterialControllerHyper>(), nullptr);
}

TEST(SballHyperScene, TenSecondsOfPlayAwardTheHyperSuperballSticker)
{
    SballHyperRun run;
    // Ten seconds at 60 frames a second, on top of the three the constructor has already played.
    run.app.RunFrames(600);
    StickerBookDataManager* book = StickerBookDataManager::Instance();
    ASSERT_NE(book, nullptr);
    const auto& list = book->GetStickerBookData().hasStickersDataList;
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [](const StickerData& d)
                            { return d.stickerType == StickerType::HYPER_SUPERBALL && d.packNo == 1; }));
}

TEST(SballHyperScene, TwoBodiesThrownTogetherSparkOnceAndCountOneContact)
{
    SballHyperRun run;
    SballBodyHyper& a = *SballHyperRun::Body("Set0/BodyBall");
    SballBodyHyper& b = *SballHyperRun::Body("Set3/BodyBall");
    // Clears the lane and the counts, so the single contact expected below can come only from
    // these two bodies.
    run.Calm();
    const int sparks = Sparks();
    for (auto [body, x] : {std::pair{&a, -3.0f}, std::pair{&b, 3.0f}})
    {
        engine::Rigidbody2D& rb = *body->GetComponent<engine::Rigidbody2D>();
        rb.SetPosition({x, 0.0f});
        // Each moves at 6, so they close at 12, well above the limit of 5. The centres are 6
        // apart, so they touch within half a second and the 60 frames are enough.
        rb.SetVelocity({x < 0 ? 6.0f : -6.0f, 0.0f});
    }
    // Stops in the frame of the first spark, before a rebound could bring a second contact.
    for (int i = 0; i < 60 && Sparks() == sparks; ++i)
        run.app.Frame();
    EXPECT_EQ(Sparks(), sparks + 1);
    EXPECT_EQ(run.main->bouceCount, 1);
    EXPECT_EQ(a.colCount, 1);
    EXPECT_EQ(b.colCount, 1);
    // Which of the two reports arrives first is up to the physics world, so the test asks just
    // that exactly one body holds the shared material.
    const bool aShared = SballHyperRun::Collider(a).SharedMaterial() == run.main->physicsMaterial;
    const bool bShared = SballHyperRun::Collider(b).SharedMaterial() == run.main->physicsMaterial;
    EXPECT_NE(aShared, bShared) << "the incoming body takes the shared material, the other a fresh one";
}
