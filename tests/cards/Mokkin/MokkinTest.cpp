/*
 * Plays an instrument card whose keys ring when struck and whose player figure swings a mallet for
 * each strike and changes form when tapped. MokkinRun loads the scene, finds the root with its
 * keys and the figure, and reads the result from the sound channels and the name of the figure's
 * current sequence. Fingers are simulated at key positions, so the tests cover pressing, sliding
 * and holding as well as direct strikes. The form is an index shared by the titles, the key assets
 * and the figure's sprites, and these have to change together.
 */
#include "cards/Mokkin/MokkinKey.h"
#include "cards/Mokkin/MokkinMofli.h"
#include "cards/Mokkin/MokkinRoot.h"
#include "cards/Mokkin/MokkinTitles.h"
#include "core/audio/AudioChannel.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct MokkinRun : CardSceneRun
{
    MokkinRoot* root = nullptr;
    MokkinMofli* mofli = nullptr;

    MokkinRun()
    {
        EXPECT_TRUE(loader.LoadScene("Mokkin"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        root = engine::FindObjectOfType<MokkinRoot>();
        mofli = engine::FindObjectOfType<MokkinMofli>();
    }
    glm::vec3 Key(std::size_t i) const { return root->mokkinKeys[i]->GetTransform().Position(); }
    // Counts the effect channels playing at this moment, whatever their clip, and skips empty
    // slots. It is a snapshot and not a total, so sounds that have ended no longer count.
    static int Ringing()
    {
        int ringing = 0;
        for (const auto& channel : AudioManager::Instance()->seChannels)
            ringing += channel && channel->IsPlaying();
        return ringing;
    }
    const std::string& Hand() const { return mofli->GetComponent<SequencialObjectController>()->seqObjName; }
};

} // namespace

TEST(MokkinMofli, StrikesAlternateMalletsBeginningWithTheLeft)
{
    MokkinRun run;
    ASSERT_NE(run.mofli, nullptr);
    std::vector<std::string> hands;
    for (int i = 0; i < 10; ++i)
    {
        // Ten taps go over the eight keys and back to the first two, with the mallet read after
        // each one.
        run.Tap(run.Key(static_cast<std::size_t>(i % 8)));
        hands.push_back(run.Hand());
    }
    EXPECT_EQ(hands, (std::vector<std::string>{"left", "right", "left", "right", "left", "right", "left", "right",
                                               "left", "right"}));
}

TEST(MokkinKey, AFreeFingerSlidingAcrossStrikesEachKeyAndAHeldOneStrikesNoOther)
{
    MokkinRun run;
    engine::CaptureLog log;
    // Down beside the keys, then across the first four.
    const glm::vec3 start = run.Key(0) + glm::vec3(-1.5f, 0.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, start);
    // 24 moves of 0.25 units carry the finger 6 units, from 1.5 left of the first key to 4.5 right
    // of it. Small steps matter, since a key is struck by the finger entering it and a long jump
    // could pass over one.
    for (int step = 1; step <= 24; ++step)
        run.Touch(1, engine::TouchAction::Move, start + glm::vec3(0.25f * static_cast<float>(step), 0.0f, 0.0f));
    run.Touch(1, engine::TouchAction::Up, start + glm::vec3(6.0f, 0.0f, 0.0f));
    EXPECT_GE(MokkinRun::Ringing(), 4) << "each key entered rings, and lifting stops none";
    run.app.RunFrames(90);

    // Pressed on a key, the finger holds it and slides over the others silently.
    run.Touch(2, engine::TouchAction::Down, run.Key(4));
    // Read after the press, so the held key's own sound is already in the number and any further
    // strike would raise it.
    const int ringing = MokkinRun::Ringing();
    for (int step = 1; step <= 12; ++step)
        run.Touch(2, engine::TouchAction::Move, run.Key(4) + glm::vec3(0.25f * static_cast<float>(step), 0.0f, 0.0f));
    EXPECT_EQ(MokkinRun::Ringing(), ringing);
    run.Touch(2, engine::TouchAction::Up, run.Key(6));
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(MokkinKey, AKeyStruckTwiceQuicklySoundsTwiceOverlapping)
{
    MokkinRun run;
    engine::PointerEventData touch;
    MokkinKey& key = *run.root->mokkinKeys[2];
    // Calling the handler directly leaves no release between the two strikes. Both sounds must
    // still be playing afterwards, so the second strike may not cut off or reuse the first one's
    // channel.
    key.OnTouchBegan(touch);
    run.app.Frame();
    key.OnTouchBegan(touch);
    run.app.Frame();
    EXPECT_EQ(MokkinRun::Ringing(), 2);
    EXPECT_EQ(key.GetTransform().LocalScale().x > 1.0f, true) << "it grows when struck";
}

TEST(MokkinMofli, ATapAlwaysChangesTheFormAndTheTitleKeepsItsPlace)
{
    MokkinRun run;
    ASSERT_EQ(run.mofli->state(), MokkinState::MOKKIN);
    auto& titles = *engine::FindObjectOfType<MokkinTitles>()->GetComponent<ActiveObjectSelector>();
    // Taken from the title at index 0, the one for the starting form; the titles shown later must
    // appear at this same spot.
    const glm::vec3 place = titles.objArray[0]->GetTransform().Position();
    struct Case
    {
        std::vector<double> draws;
        MokkinState next;
    };
    // The cases form a chain, each starting from the form the one before left. Outside MOTEKIN one
    // draw decides: below 0.3 gives MOTEKIN, so 0.29 does and 0.3 does not, and otherwise the
    // other remaining form comes. From MOTEKIN the first draw makes no difference, 0.9 or 0.0, and
    // the second chooses: 0.2 gives MOKKIN and 0.7 gives TEKKIN.
    for (const Case& c :
         {Case{{0.1}, MokkinState::MOTEKIN}, Case{{0.9, 0.2}, MokkinState::MOKKIN}, Case{{0.5}, MokkinState::TEKKIN},
          Case{{0.29}, MokkinState::MOTEKIN}, Case{{0.0, 0.7}, MokkinState::TEKKIN}, Case{{0.3}, MokkinState::MOKKIN}})
    {
        SCOPED_TRACE(static_cast<int>(c.next));
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(c.draws));
        run.Tap(run.mofli->GetTransform().Position());
        EXPECT_EQ(run.mofli->state(), c.next);
        EXPECT_EQ(titles.CurObjIndex(), static_cast<int>(c.next));
        const auto& shown = *titles.objArray[static_cast<std::size_t>(c.next)];
        EXPECT_LT(glm::distance(shown.GetTransform().Position(), place), 1e-4f);
        // One key stands in for the set: its sprite and clip must both come from the asset set of
        // the new form, or it would look like one instrument and sound like another.
        const auto& set = run.root->assetSets[static_cast<std::size_t>(c.next)];
        EXPECT_EQ(run.root->mokkinKeys[3]->GetSprite(), set.mokkinSprites[3]);
        EXPECT_EQ(run.root->mokkinKeys[3]->curClip, set.mokkinClips[3]);
        EXPECT_EQ(run.mofli->mofliSp->sprite, run.mofli->spriteSets[static_cast<std::size_t>(c.next)].mofliSprite);
    }
}
