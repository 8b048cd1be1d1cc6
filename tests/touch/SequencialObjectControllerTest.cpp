/*
 * Runs named sequences of frame objects with hand-picked frame times and checks which frame is
 * shown, whether the player is still playing and what follows the end. A helper builds the player
 * on an inactive object; tests add records, activate it through Create and then start a sequence,
 * unless one is named to start on creation. A frame is shown by activating its object or by
 * enabling its renderer, depending on the player's mode. The last test covers a companion
 * component that removes the object once the player has stopped.
 */
#include "touch/sequence/SequencialObjectController.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequenceToDeath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A player whose records are filled in before its creation runs, with frames made on the way.
struct PlayerScene
{
    engine::Application app;
    engine::GameObject* holder = nullptr;
    SequencialObjectController* player = nullptr;
    // Runs parallel to the player's list: frames[s][i] is frame i of the sequence added as number
    // s.
    std::vector<std::vector<engine::GameObject*>> frames;

    PlayerScene()
    {
        holder = &engine::GameObject::Create("player");
        holder->SetActive(false);
        player = &holder->AddComponent<SequencialObjectController>();
        player->controllBySetActive = true;
    }

    SequencialObject& Add(const std::string& name, int count)
    {
        // The reference points into the player's list. Tests finish a record's fields before
        // adding another, so that nothing is written through it once the list has grown.
        SequencialObject& record = player->seqObjList.emplace_back();
        record.name = name;
        auto& made = frames.emplace_back();
        for (int i = 0; i < count; ++i)
        {
            engine::GameObject& frame = engine::GameObject::Create(name + std::to_string(i));
            // Each frame gets a renderer, so the same frames serve both ways of showing them.
            frame.AddComponent<engine::SpriteRenderer>();
            made.push_back(&frame);
            record.objList.emplace_back(frame);
        }
        return record;
    }

    // Activation runs the player's creation, so records, the default object and the sequence to
    // start with have to be set before it.
    void Create() { holder->SetActive(true); }

    // Indices of the shown frames of sequence s.
    std::vector<int> Shown(std::size_t s) const
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < frames[s].size(); ++i)
        {
            const engine::GameObject* frame = frames[s][i];
            // Read the way the player shows frames: by the active flag in one mode, by the
            // renderer in the other, where hidden frames stay active.
            const bool visible = player->controllBySetActive ? frame->ActiveSelf()
                                                             : frame->GetComponent<engine::SpriteRenderer>()->Enabled();
            if (visible)
                shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
};

} // namespace

TEST(SequencialObjectController, AdvancesByFrameTimeLoopsHoldsEndsAndChains)
{
    struct Case
    {
        const char* what;
        int count;
        float fps;
        bool loopable;
        float duration;
        const char* next;
        float progress;
        float frame;
        int frames;
        int index;
        bool playing;
        const char* sequence;
    };
    // At 15 frames a second an interval is 0.0667 s. Progress 0.25 of 4 frames starts at frame 1,
    // and 0.3 s is 4.5 intervals, so play moves 4 on to 5: held at 3 without looping, 5 - 4 = 1
    // with it. At 60 a second 0.0625 s is 3.75 intervals, which gives frame 3.
    const std::vector<Case> cases = {
        {"a long frame skips frames and holds the last", 4, 15, false, 0, "", 0.25f, 0.3f, 1, 3, true, "a"},
        {"the next due step after the last frame stops", 4, 15, false, 0, "", 0.25f, 0.3f, 2, 3, false, "a"},
        {"a looping one wraps by the skipped count", 4, 15, true, 0, "", 0.25f, 0.3f, 1, 1, true, "a"},
        {"exactly one frame interval is not yet due", 4, 16, true, 0, "", 0, 0.0625f, 1, 0, true, "a"},
        {"just over one frame interval advances one", 4, 16, true, 0, "", 0, 0.0626f, 1, 1, true, "a"},
        {"fps 0 plays at 60 frames a second", 10, 0, true, 0, "", 0, 0.0625f, 1, 3, true, "a"},
        {"a duration ends it whatever frame it shows", 4, 15, true, 0.5f, "", 0, 0.0625f, 8, 3, false, "a"},
        {"before its duration it goes on", 4, 15, true, 0.5f, "", 0, 0.0625f, 7, 2, true, "a"},
        {"a non-looping one with a duration holds its last frame", 2, 20, false, 1, "", 0, 0.0625f, 10, 1, true, "a"},
        {"the end chains to the next sequence", 2, 20, false, 0, "b", 0, 0.0625f, 2, 0, true, "b"},
        {"the duration chains to the next sequence", 4, 15, true, 0.5f, "b", 0, 0.0625f, 8, 0, true, "b"},
        {"naming itself repeats every duration", 4, 15, true, 0.5f, "a", 0, 0.0625f, 8, 0, true, "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerScene scene;
        SequencialObject& a = scene.Add("a", c.count);
        a.fps = c.fps;
        a.loopable = c.loopable;
        a.duration = c.duration;
        a.nextSeqName = c.next;
        scene.Add("b", 3);
        scene.Create();
        scene.player->PlaySequence("a", c.progress);
        // Leftover time carries over between frames: 8 x 0.0625 = 0.5 s is 7.5 intervals at 15 a
        // second, and 7 steps through 4 frames end on 3. After 7 frames it is 6.56 intervals, so 6
        // steps end on 2. Dropping the remainder would advance only every second frame.
        for (int i = 0; i < c.frames; ++i)
            scene.app.Frame(c.frame);
        EXPECT_EQ(scene.player->seqObjName, c.sequence);
        EXPECT_EQ(scene.player->CurObjectIndex(), c.index);
        EXPECT_EQ(scene.player->isPlaying, c.playing);
        const std::size_t s = std::string(c.sequence) == "a" ? 0 : 1;
        EXPECT_EQ(scene.Shown(s), std::vector<int>{c.index});
        EXPECT_EQ(scene.player->curObj.Get(), scene.frames[s][c.index]);
        // After a chain to the next sequence no frame of the first may stay visible.
        if (s == 1)
        {
            EXPECT_TRUE(scene.Shown(0).empty());
        }
    }
}

TEST(SequencialObjectController, TheDestroyNameRemovesThePlayersObjectAtTheEnd)
{
    PlayerScene scene;
    SequencialObject& a = scene.Add("a", 2);
    a.fps = 20;
    a.nextSeqName = SequencialObject::DESTROY_NAME;
    scene.player->seqOnCreate = "a";
    scene.Create();
    // The reference turns false once the object is destroyed, which the raw holder pointer could
    // not tell.
    engine::Ref<engine::GameObject> holder(scene.holder);
    // An interval is 0.05 s here: the first 0.0625 s shows frame 1, and at 0.125 s the next step
    // is due past the last frame, which ends the sequence and removes the object.
    scene.app.Frame(0.0625f);
    EXPECT_TRUE(holder);
    scene.app.Frame(0.0625f);
    EXPECT_FALSE(holder);
}

TEST(SequencialObjectController, ProgressStartsPartWayWithItsShareOfTheDuration)
{
    PlayerScene scene;
    scene.Add("a", 10).duration = 2;
    scene.Create();
    // Half of 10 frames is frame 5, and half of the 2 second duration counts as already played.
    scene.player->PlaySequence("a", 0.5f);
    EXPECT_EQ(scene.player->CurObjectIndex(), 5);
    EXPECT_FLOAT_EQ(scene.player->totalTime, 1.0f);
    // Full progress would be frame 10, which wraps to 0, while the time stands at the whole 2
    // seconds. Any further frame then ends it.
    scene.player->PlaySequence("a", 1.0f);
    EXPECT_EQ(scene.player->CurObjectIndex(), 0);
    EXPECT_FLOAT_EQ(scene.player->totalTime, 2.0f);
    scene.app.Frame(0.01f);
    EXPECT_FALSE(scene.player->isPlaying);
}

TEST(SequencialObjectController, CreationShowsTheDefaultWhichEveryPlayHidesThroughRenderers)
{
    PlayerScene scene;
    scene.player->controllBySetActive = false;
    scene.Add("a", 3);
    scene.Add("b", 2);
    engine::GameObject& idle = engine::GameObject::Create("idle");
    auto& idleRenderer = idle.AddComponent<engine::SpriteRenderer>();
    // Creation leaves this object as the current one without playing anything; starting a sequence
    // hides it.
    scene.player->defaultObj = idle;
    scene.Create();
    EXPECT_TRUE(scene.Shown(0).empty());
    EXPECT_TRUE(scene.Shown(1).empty());
    EXPECT_TRUE(idleRenderer.Enabled());
    EXPECT_EQ(scene.player->curObj.Get(), &idle);
    EXPECT_FALSE(scene.player->isPlaying);

    scene.player->PlaySequence(1);
    EXPECT_FALSE(idleRenderer.Enabled());
    EXPECT_EQ(scene.Shown(1), std::vector<int>{0});
    EXPECT_TRUE(scene.frames[1][1]->ActiveSelf()); // frames stay active, only drawn or not

    scene.player->SelectIndex(1);
    EXPECT_EQ(scene.Shown(1), std::vector<int>{1});
    // Hides the current frame and clears the current object, unlike a sequence that reaches its
    // end, which keeps its last frame shown.
    scene.player->DisableSequence();
    EXPECT_TRUE(scene.Shown(1).empty());
    EXPECT_EQ(scene.player->curObj.Get(), nullptr);
    EXPECT_FALSE(scene.player->isPlaying);
}

TEST(SequencialObjectController, AnUnknownNameIsLoggedAndTheCurrentSequenceGoesOn)
{
    PlayerScene scene;
    scene.Add("a", 3).loopable = true;
    scene.Create();
    scene.player->PlaySequence("a");
    engine::CaptureLog log;
    // A failed lookup leaves the running sequence in place, so the frame after it still advances
    // from 0 to 1.
    scene.player->PlaySequence("missing");
    EXPECT_TRUE(log.Contains("Sequence Not Found! : missing"));
    EXPECT_EQ(scene.player->seqObjName, "a");
    scene.app.Frame(0.07f);
    EXPECT_EQ(scene.player->CurObjectIndex(), 1);
    EXPECT_TRUE(scene.player->isPlaying);
}

TEST(SequencialObjectController, AMissingSequenceOnCreationIsLoggedAndDoesNotReadAsPlaying)
{
    PlayerScene scene;
    scene.Add("a", 2);
    scene.player->seqOnCreate = "missing";
    // Capturing starts before Create, because the message comes out during activation.
    engine::CaptureLog log;
    scene.Create();
    EXPECT_TRUE(log.Contains("Sequence Not Found! : missing"));
    EXPECT_FALSE(scene.player->isPlaying) << "whoever waits for its end is not held for ever";
}

TEST(SequencialObjectController, ASequenceWithoutFramesIsLoggedAndNeverPlays)
{
    PlayerScene scene;
    scene.Add("empty", 0);
    scene.Create();
    engine::CaptureLog log;
    scene.player->PlaySequence("empty");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"empty\" has no frames"));
    EXPECT_EQ(scene.player->curSeqObj, nullptr);
    EXPECT_FALSE(scene.player->isPlaying);
    // Has no expectation of its own: it passes if the player gets through a frame with no current
    // sequence.
    scene.app.Frame(0.1f);
}

TEST(SequencialObjectController, ContinuityLeavesTheCurrentSequenceAndRecordsKeepTheirNextName)
{
    PlayerScene scene;
    scene.Add("a", 3).loopable = true;
    scene.Add("b", 2);
    scene.Create();
    scene.player->PlaySequence("a");
    scene.app.Frame(0.07f);
    // Asking for the sequence already playing changes nothing, so the index stays 1, where
    // PlaySequence would start it over.
    scene.player->PlaySequenceContinuity("a");
    EXPECT_EQ(scene.player->CurObjectIndex(), 1);
    // Written into the record of the current sequence, so it can be read back by name and stays
    // there for later plays.
    scene.player->SetNextSeqObj("b");
    EXPECT_EQ(scene.player->GetSequencialObject("a")->nextSeqName, "b");
    // A different name switches at once, without waiting for the current sequence to end.
    scene.player->PlaySequenceContinuity("b");
    EXPECT_EQ(scene.player->seqObjName, "b");
    EXPECT_EQ(scene.Shown(0), std::vector<int>{});
}

namespace
{

class EnableCounter : public engine::Behaviour
{
    ENGINE_TYPE(EnableCounter, engine::Behaviour)
public:
    // Goes up each time the frame object is activated, which makes an off and on switch visible
    // even when the frame ends up active as before.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

ENGINE_DEFINE_TYPE(EnableCounter)
void EnableCounter::Describe(engine::TypeBuilder<EnableCounter>&) {}

} // namespace

TEST(SequencialObjectController, ReplayingTheShownFrameReactivatesItSoItsAnimationsRestart)
{
    PlayerScene scene;
    scene.Add("a", 2);
    auto& counter = scene.frames[0][0]->AddComponent<EnableCounter>();
    scene.Create();
    scene.player->PlaySequence("a");
    // Taken as the base, since building the scene and the first play may have enabled the frame
    // already.
    const int shown = counter.enables;
    scene.player->PlaySequence("a");
    EXPECT_EQ(counter.enables, shown + 1);
    EXPECT_TRUE(scene.frames[0][0]->ActiveSelf());
}

TEST(SequenceToDeath, RemovesItsObjectOnceThePlayerStops)
{
    PlayerScene idle;
    idle.Add("a", 2);
    idle.holder->AddComponent<SequenceToDeath>();
    idle.Create();
    engine::Ref<engine::GameObject> first(idle.holder);
    // Nothing was started, so the player already counts as stopped and the object goes in the
    // first frame.
    idle.app.Frame(0.01f);
    EXPECT_FALSE(first);

    PlayerScene playing;
    playing.Add("a", 2).fps = 20;
    playing.player->seqOnCreate = "a";
    playing.holder->AddComponent<SequenceToDeath>();
    playing.Create();
    engine::Ref<engine::GameObject> second(playing.holder);
    playing.app.Frame(0.0625f);
    EXPECT_TRUE(second);
    // Two frames at 20 a second end at 0.125 s, in this second step. The object is checked only
    // after a third, so its removal may follow the stop by one frame.
    playing.app.Frame(0.0625f);
    playing.app.Frame(0.0625f);
    EXPECT_FALSE(second);
}
