/*
 * Checks the cat at rest and under touch: where its parts settle, how stroking and tail pulling
 * move it between NORMAL, GORO and ANGRY, and which face, look and sound go with each. Some tests
 * touch the loaded scene, while others build a bare object to reach what the scene cannot show,
 * such as empty clip lists or a part with no snap. Random draws are scripted before the step that
 * uses them, because they decide the clip and the direction of the trembling.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "tests/cards/Neko/NekoRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using State = NekoBody::NekoState;

namespace
{
const char* const PARTS[] = {"Neko", "NekoHead", "NekoLegFL", "NekoLegFR", "NekoLegBL", "NekoLegBR", "NekoTail"};
}

TEST(NekoParts, EveryPartSpringsToWhereItLayAndTheTorsoSettlesBelowIt)
{
    NekoRun run;
    ASSERT_NE(run.cat, nullptr);
    EXPECT_EQ(run.loadErrors, 0);
    EXPECT_EQ(run.cat->partsList.size(), std::size(PARTS));
    EXPECT_EQ(run.cat->curPart.Get(), NekoRun::Part("Neko"));
    for (const char* name : PARTS)
    {
        SCOPED_TRACE(name);
        NekoParts* part = NekoRun::Part(name);
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->vyxps);
        EXPECT_EQ(part->vyxps->tgtPos, part->defPos);
        EXPECT_EQ(part->vyxps->snapForce, 100.0f);
        EXPECT_EQ(part->body.Get(), run.cat);
        // Compared within a distance of 1, since a part resting on its spring need not lie exactly
        // at defPos; the torso hangs below its own.
        EXPECT_LT(glm::distance(glm::vec2(run.At(name)), part->defPos), 1.0f) << "resting near home";
        // Only the four names with "Leg" in them count as feet, so the torso, head and tail must
        // have isFoot false.
        EXPECT_EQ(part->isFoot, std::string(name).find("Leg") != std::string::npos);
    }
    EXPECT_TRUE(run.cat->curPart->CheckLand()) << "the torso hangs a little below its first-frame height";
    EXPECT_EQ(run.cat->state, State::NORMAL);
}

TEST(NekoBody, AStrokePurrsUntilTwoSecondsPassWithoutOne)
{
    NekoRun run;
    const glm::vec3 head = run.At("NekoHead");
    run.Touch(1, engine::TouchAction::Down, head);
    ASSERT_EQ(run.cat->state, State::GORO);
    EXPECT_EQ(run.Face(), "nya");
    // No draw is scripted here, so either purr may be chosen.
    const std::string purr = NekoRun::On(run.cat->handle);
    EXPECT_TRUE(purr == "nya_0" || purr == "nya_1") << purr;
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Move, head + glm::vec3(0.4f, 0.0f, 0.0f));
    // The move sets the clock back to zero; the tolerance leaves room for one step of 0.02 s in
    // the same frame.
    EXPECT_NEAR(run.cat->elapsedTime, 0.0f, 0.021f) << "a stroke keeps it going";
    run.Touch(1, engine::TouchAction::Up, head + glm::vec3(0.4f, 0.0f, 0.0f));
    EXPECT_EQ(run.cat->state, State::GORO) << "a slow release throws nothing";

    run.cat->TouchTail(true);
    EXPECT_EQ(run.cat->state, State::GORO) << "the tail does nothing while it purrs";
    run.app.RunFrames(100);
    // The 100 frames before this stroke are about 1.67 s and the 110 after it about 1.83 s.
    // Without the reset the purr would have ended, as they add up to 3.5 s. The last 15 frames
    // bring the wait to about 2.08 s, past the limit.
    run.cat->TouchGoro();
    EXPECT_EQ(run.cat->elapsedTime, 0.0f);
    run.app.RunFrames(110);
    EXPECT_EQ(run.cat->state, State::GORO) << "less than 2 s since the last stroke";
    run.app.RunFrames(15);
    EXPECT_EQ(run.cat->state, State::NORMAL);
    EXPECT_EQ(run.Face(), "Normal");
    EXPECT_EQ(NekoRun::On(run.cat->handle), "stopped");
}

TEST(NekoBody, TheTailMakesItHissAndTrembleUntilLetGo)
{
    NekoRun run;
    const glm::vec3 tail = run.At("NekoTail");
    // Scripted before the touch, because the touch itself chooses the hiss. The same draw of 1
    // then makes the trembling push in the positive direction.
    run.Script({1.0});
    run.Touch(1, engine::TouchAction::Down, tail);
    ASSERT_EQ(run.cat->state, State::ANGRY);
    EXPECT_EQ(run.Face(), "sha");
    EXPECT_EQ(run.Look(), NekoBody::BODY_ANGRY);
    const std::string hiss = NekoRun::On(run.cat->handle);
    EXPECT_EQ(hiss, "angry_1") << "the last clip for a draw of 1";
    for (const auto& part : run.cat->partsList)
        EXPECT_TRUE(part->isAngry);
    run.app.RunFrames(40);
    const float pushedLeft = run.Torso().AngularVelocity(); // every part pushed by +50 a frame
    run.Script({0.0});
    run.app.RunFrames(40);
    // Only a drop from the earlier reading is asked for, because the joined limbs also act on the
    // torso and no exact speed can be expected.
    EXPECT_GT(pushedLeft - run.Torso().AngularVelocity(), 50.0f) << "then by -50";
    // Two runs of 40 frames make about 1.33 s, longer than the clip, so only a looping hiss still
    // sounds.
    EXPECT_EQ(NekoRun::On(run.cat->handle), hiss) << "the hiss loops past its 1 s";

    run.cat->TouchGoro();
    EXPECT_EQ(run.cat->state, State::ANGRY) << "no purring while angry";
    EXPECT_EQ(run.Face(), "sha");

    // The tail has moved while trembling, so its position is read again for the release.
    run.Touch(1, engine::TouchAction::Up, run.At("NekoTail"));
    EXPECT_EQ(run.cat->state, State::NORMAL);
    EXPECT_EQ(run.Face(), "Normal");
    EXPECT_EQ(run.Look(), NekoBody::BODY_NORMAL);
    EXPECT_EQ(NekoRun::On(run.cat->handle), "stopped");
    for (const auto& part : run.cat->partsList)
        EXPECT_FALSE(part->isAngry);
}

TEST(NekoBody, TheNameAndColourButtonsHideTheTitleAndBlackenTheCat)
{
    NekoRun run;
    CardSceneRun::ExpectNameButtonTogglesTitle();
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();

    const auto* torso = run.cat->GetComponent<engine::SpriteRenderer>();
    const auto* face = engine::FindGameObject("NekoHead/Face/Normal")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(torso->color, engine::Color::White());
    menu->OnClickColorButton();
    EXPECT_EQ(torso->color, engine::Color::Black());
    EXPECT_EQ(face->color, engine::Color::Black());
    menu->OnClickColorButton();
    EXPECT_EQ(torso->color, engine::Color::White());
}

TEST(NekoBody, WithoutPurrsOrHissesTheCreationLogsAnErrorAndTheCatStaysSilent)
{
    NekoRun run;
    engine::GameObject& object = engine::GameObject::Create("Mute");
    // Kept inactive while the components are added, so their creation code runs at the later
    // SetActive(true), after the error count is taken.
    object.SetActive(false);
    object.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    object.AddComponent<NekoParts>();
    NekoBody& mute = object.AddComponent<NekoBody>();
    const int errors = engine::Log::ErrorCount();
    object.SetActive(true);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2) << "one for each empty list";
    run.app.Frame();
    // Counted after the first frame, so only sounds started by the touches below could raise it.
    const std::size_t played = engine::AudioMixer::Shared().Played().size();
    mute.TouchGoro();
    EXPECT_EQ(mute.state, State::GORO);
    // Back to NORMAL by hand, since the tail does nothing while the cat purrs and ANGRY could not
    // be reached from GORO.
    mute.ChangeState(State::NORMAL);
    mute.TouchTail(true);
    EXPECT_EQ(mute.state, State::ANGRY);
    EXPECT_FALSE(mute.handle);
    run.app.Frame();
    EXPECT_EQ(engine::AudioMixer::Shared().Played().size(), played);
}

TEST(NekoParts, APartWithoutASnapIsGrippedAndPulledWithoutOne)
{
    NekoRun run;
    engine::GameObject& object = engine::GameObject::Create("Loose");
    engine::Rigidbody2D& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    NekoParts& part = object.AddComponent<NekoParts>();
    // Needed for the damping checked below: ForceDefPos leaves the velocity of a part that is not
    // a foot alone. For this one (3, 4) becomes (2.85, 3.8), with no pull added because it is
    // already at home.
    part.isFoot = true;
    run.app.Frame();
    EXPECT_FALSE(part.vyxps);
    body.SetVelocity({3.0f, 4.0f});
    part.ForceDefPos();
    EXPECT_LT(glm::distance(body.Velocity(), glm::vec2(3.0f, 4.0f) * 0.95f), 1e-3f) << "at home: no pull";
    part.GripDefPos();
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
}

TEST(NekoParts, AnAngryPartTremblesWithTorquesDrawnEachFrame)
{
    NekoRun run;
    engine::GameObject& object = engine::GameObject::Create("Shaker");
    object.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    object.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
    engine::Rigidbody2D& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    NekoParts& part = object.AddComponent<NekoParts>();
    run.app.Frame();
    // The draw is in place while the part is still calm, which shows that isAngry, and not the
    // draw, lets the torque through.
    run.Script({1.0});
    run.app.RunFrames(6);
    EXPECT_EQ(body.AngularVelocity(), 0.0f) << "calm";
    part.isAngry = true;
    run.app.RunFrames(6);
    const float spun = body.AngularVelocity();
    EXPECT_GT(spun, 0.0f) << "+10 times the cat's factor of 5";
    run.Script({0.0});
    // Twice as many frames as the first push: about half of them use up the spin it gave, and the
    // rest turn the part the other way.
    run.app.RunFrames(12);
    EXPECT_LT(body.AngularVelocity(), 0.0f) << "-50 a frame turns it back";
}
