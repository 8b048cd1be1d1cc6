/*
 * Starts each Roulette reaction through the wheel and follows it from the call, through the acted
 * part, to Complete and CompleteDelay. Reactions are built either on an animator or on a second
 * sequence controller, and PartsOf brings both to one form so that one timetable can be checked
 * for all of them but the experiment, which has an extra stage and its own test. The reaction only
 * reports its progress: callbacks raise the front object and later deal the wheel again, and the
 * deal is what hides the reaction. The played list is cleared before each stretch of time whose
 * sounds are to be compared.
 */
#include "RouletteRun.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using ItemType = RouletteRouletteItem::ItemType;

// What a reaction shows and plays, whatever the way it is built.
struct Parts
{
    SequencialObjectController* caller = nullptr;
    engine::GameObject* acted = nullptr;
    engine::Animator* animator = nullptr;
    SequencialObjectController* player = nullptr;
};

// The two casts are tried in turn. A reaction of neither kind gives a result with every pointer
// null, which the caller has to check. For a known kind the animator or play controller must be
// set, because its game object is read here.
Parts PartsOf(RouletteMofli& mofli)
{
    Parts parts;
    if (auto* a = dynamic_cast<RouletteAnimatorMofli*>(&mofli))
    {
        parts.caller = a->_soc.Get();
        parts.animator = a->_animator.Get();
        parts.acted = &parts.animator->GetGameObject();
    }
    else if (auto* s = dynamic_cast<RouletteSequenceMofli*>(&mofli))
    {
        parts.caller = s->_callSoc.Get();
        parts.player = s->_playSoc.Get();
        parts.acted = &parts.player->GetGameObject();
    }
    return parts;
}

// The experiment has no entry, since its explosion comes between the call and the acted part and
// does not fit this timetable.
struct Kind
{
    ItemType type;
    const char* call;
    const char* name;
    std::vector<std::string> acted; // heard during the acted part, in order
};

// The sound lists are exact, order and repeats included: the dog must bark twice. Clips picked
// from an array can be listed by name because the last one is never picked, which leaves a single
// choice when there are two.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {ItemType::StrangeFace, "CallA", "name_strangeface", {"guhehe_a"}},
        {ItemType::ElectricShock, "CallB", "name_electricshock_a", {"biribiri", "itete"}},
        {ItemType::Hula, "CallA", "name_hula_a", {"dance_a"}},
        {ItemType::PitFall, "CallB", "name_pitfall", {"pit_mofli", "pit_fall"}},
        {ItemType::Ghost, "CallB", "name_ghost", {"ghost", "ghost_mofli"}},
        {ItemType::UFO, "CallB", "name_ufo", {"ufo_move", "ufo_catch", "ufo_mofli"}},
        {ItemType::Sneeze, "CallB", "name_sneeze", {"sneeze"}},
        {ItemType::Dog, "CallA", "name_dog", {"dog_a", "dog_a"}},
        {ItemType::Cat, "CallA", "name_cat", {"cat_a", "cat_mofli"}},
    };
    return kinds;
}

// The caller is checked in the hierarchy, so its parents must be active as well. The acted object
// is checked by its own flag, which must be off whatever its parents are.
void ExpectCalling(const Parts& parts, const char* call)
{
    EXPECT_TRUE(parts.caller->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(parts.caller->seqObjName, call);
    EXPECT_TRUE(parts.caller->isPlaying);
    EXPECT_FALSE(parts.acted->ActiveSelf());
}

} // namespace

TEST(RouletteMofli, EachReactionCallsActsCompletesAndReportsToTheWheelOnTime)
{
    RouletteRun run;
    // One scene serves all kinds. That works because each pass runs until the wheel has been dealt
    // again, which hides the reaction and the front object before the next one starts.
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(static_cast<int>(kind.type));
        RouletteMofli& mofli = *run.Reaction(kind.type);
        const Parts parts = PartsOf(mofli);
        ASSERT_TRUE(parts.caller && parts.acted);
        engine::AudioMixer::Shared().ClearPlayed();
        run.wheel->PlayReaction(kind.type);
        ASSERT_TRUE(mofli.GetGameObject().ActiveSelf());
        EXPECT_EQ(RouletteRun::PlayedList(), std::vector<std::string>{kind.name});
        ExpectCalling(parts, kind.call);

        // Each stage is checked just before and just after its end. The call ends at 1.5 s (checks
        // at 1.45 and 1.55), the acted part at 4.5 s (4.5 and 4.6) and the delay at 7.5 s (7.5 and
        // 7.6).
        run.Seconds(1.45f);
        ExpectCalling(parts, kind.call);
        // Clearing just before the call ends drops the name clip, so the list read at 4.5 s holds
        // only what the acted part played.
        engine::AudioMixer::Shared().ClearPlayed();
        run.Seconds(0.1f);
        EXPECT_FALSE(parts.caller->GetGameObject().ActiveSelf()) << "the acted part after 1.5 s";
        EXPECT_TRUE(parts.acted->ActiveInHierarchy());
        if (parts.animator)
        {
            EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo(0).IsName("Play")) << "the trigger was taken";
        }
        else
            EXPECT_EQ(parts.player->seqObjName, kind.type == ItemType::Sneeze ? "Def" : "Play");

        run.Seconds(2.95f); // each state ends in the first frame past its time
        EXPECT_EQ(RouletteRun::PlayedList(), kind.acted);
        EXPECT_FALSE(run.Front().ActiveSelf());
        run.Seconds(0.1f);
        EXPECT_TRUE(run.Front().ActiveSelf()) << "Complete after 3 s";
        EXPECT_TRUE(mofli.GetGameObject().ActiveSelf());
        run.Seconds(2.9f);
        EXPECT_TRUE(mofli.GetGameObject().ActiveSelf());
        run.Seconds(0.1f);
        EXPECT_FALSE(mofli.GetGameObject().ActiveSelf()) << "CompleteDelay 3 s later deals the wheel again";
        EXPECT_FALSE(run.Front().ActiveSelf());
    }
}

TEST(RouletteMofli, TheSneezeRestsFirstAndSneezesAfterHalfASecond)
{
    RouletteRun run;
    auto& sneeze = *dynamic_cast<RouletteSneezeMofli*>(run.Reaction(ItemType::Sneeze));
    run.wheel->PlayReaction(ItemType::Sneeze);
    // The call takes 1.5 s, so the acted part is 0.05 s old here. The steps below bring it to 0.45
    // s and 0.55 s, on either side of the half second.
    run.Seconds(1.55f);
    ASSERT_EQ(sneeze._curState, RouletteSneezeMofli::State::AnimationPlay);
    EXPECT_EQ(sneeze._playSoc->seqObjName, "Def");
    EXPECT_EQ(RouletteRun::Played("sneeze"), 1) << "the sound comes with the resting pose";
    run.Seconds(0.4f); // 0.45 s
    EXPECT_EQ(sneeze._playSoc->seqObjName, "Def");
    EXPECT_FALSE(sneeze._isPlayedSneezeAnimation);
    run.Seconds(0.1f);
    EXPECT_EQ(sneeze._playSoc->seqObjName, "Play");
    EXPECT_TRUE(sneeze._isPlayedSneezeAnimation);
    EXPECT_EQ(sneeze._playSoc->curObj->Name(), "Sneeze");
}

TEST(RouletteMofli, TheExperimentExplodesThenShowsTheSootyMofliAfterThreeSeconds)
{
    RouletteRun run;
    auto& exp = *dynamic_cast<RouletteExperimentMofli*>(run.Reaction(ItemType::Experiment));
    engine::AudioMixer::Shared().ClearPlayed();
    run.wheel->PlayReaction(ItemType::Experiment);
    EXPECT_EQ(RouletteRun::PlayedList(), std::vector<std::string>{"name_experiment"});
    EXPECT_EQ(exp._callSoc->seqObjName, "CallB");
    EXPECT_FALSE(exp._expSoc->GetGameObject().ActiveSelf());
    EXPECT_FALSE(exp._mofliSoc->GetGameObject().ActiveSelf());
    // At 1.55 s the explosion has just begun. Both controllers are active now, with the mofli
    // resting in "Def" while the explosion plays.
    run.Seconds(1.55f);
    EXPECT_EQ(exp._curState, RouletteExperimentMofli::State::ExplosionPlay);
    EXPECT_FALSE(exp._callSoc->GetGameObject().ActiveSelf());
    EXPECT_TRUE(exp._expSoc->GetGameObject().ActiveSelf());
    EXPECT_TRUE(exp._mofliSoc->GetGameObject().ActiveSelf());
    EXPECT_EQ(exp._expSoc->seqObjName, "Play");
    EXPECT_EQ(exp._mofliSoc->seqObjName, "Def");
    EXPECT_EQ(RouletteRun::Played("exp_boom"), 1);
    // Changed while the explosion runs: if the explosion used this time, it would last 10 s. It
    // still ends between 4.45 s and 4.55 s, and the new value applies to the stage after it, which
    // ends about 10 s later.
    exp.CompleteTime = 10.0f; // the explosion's length is its own, not the acted part's
    run.Seconds(2.9f);
    EXPECT_EQ(exp._curState, RouletteExperimentMofli::State::ExplosionPlay);
    run.Seconds(0.1f);
    EXPECT_EQ(exp._curState, RouletteExperimentMofli::State::MofliPlay);
    EXPECT_FALSE(exp._expSoc->GetGameObject().ActiveSelf());
    EXPECT_EQ(exp._mofliSoc->seqObjName, "Play");
    EXPECT_EQ(RouletteRun::Played("gohogoho_a"), 1);
    // The second cough must stay silent, in keeping with the rule that the last clip of an array
    // is not picked.
    EXPECT_EQ(RouletteRun::Played("gohogoho_b"), 0);
    run.Seconds(9.9f);
    EXPECT_EQ(exp._curState, RouletteExperimentMofli::State::MofliPlay);
    EXPECT_FALSE(run.Front().ActiveSelf());
    run.Seconds(0.1f);
    EXPECT_EQ(exp._curState, RouletteExperimentMofli::State::Complete);
    EXPECT_TRUE(run.Front().ActiveSelf());
    run.Seconds(3.0f);
    EXPECT_FALSE(exp.GetGameObject().ActiveSelf()) << "CompleteDelay dealt the wheel again";
}

TEST(RouletteMofli, ALaunchDuringTheActedPartStartsOverFromTheCall)
{
    RouletteRun run;
    auto& cat = *dynamic_cast<RouletteCatMofli*>(run.Reaction(ItemType::Cat));
    run.wheel->PlayReaction(ItemType::Cat);
    // About 1 s of the acted part has passed, so the state's timer is well above zero when the
    // second launch comes.
    run.Seconds(2.5f);
    ASSERT_EQ(cat._curState, RouletteCatMofli::State::AnimationPlay);
    engine::AudioMixer::Shared().ClearPlayed();
    run.wheel->PlayReaction(ItemType::Cat);
    EXPECT_EQ(cat._curState, RouletteCatMofli::State::Call);
    EXPECT_EQ(cat._elapsed, 0.0f);
    EXPECT_EQ(RouletteRun::Played("name_cat"), 1);
    ExpectCalling(PartsOf(cat), "CallA");
    // Had the old second been kept in the timer, the call would have ended after another half
    // second. Still calling at 1.45 s shows that it started from zero.
    run.Seconds(1.45f);
    EXPECT_EQ(cat._curState, RouletteCatMofli::State::Call) << "the whole call again";
}

TEST(RouletteMofli, OneClipOfAnArrayIsNeverTheLastAndASingleClipAlwaysPlays)
{
    RouletteRun run;
    const auto& dog = *run.Reaction(ItemType::Dog)->GetGameObject().GetComponentInChildren<RouletteDogAnimation>(true);
    const RouletteMofli::Clips two = dog._dogClip;
    ASSERT_EQ(two.size(), 2u);
    // Made from the second clip, the very one that the pair must never play. It shows that the
    // last clip is left out only when there is another to choose.
    const RouletteMofli::Clips one = {two[1]};
    // The draws include both ends of the range. With two clips, each has to lead to the first;
    // even 1.0 must not reach the second or run past the array.
    for (const double draw : {0.0, 0.5, 0.99, 1.0})
    {
        SCOPED_TRACE(draw);
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{draw}));
        engine::AudioMixer::Shared().ClearPlayed();
        RouletteMofli::PlayOneClip(two);
        RouletteMofli::PlayOneClip(one);
        EXPECT_EQ(RouletteRun::PlayedList(), (std::vector<std::string>{"dog_a", "dog_b"}));
    }
    // Removes the scripted source, so that later draws do not depend on this test.
    engine::Random::Replace(nullptr);
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::AudioMixer::Shared().ClearPlayed();
    // An empty array is accepted: no sound is played and a message is logged. Logging is switched
    // on above so that the capture can see it.
    RouletteMofli::PlayOneClip({});
    EXPECT_TRUE(RouletteRun::PlayedList().empty());
    EXPECT_TRUE(log.Contains("Clip is null"));
}

TEST(RouletteMofli, AReactionWithoutActionsCompletesSilently)
{
    RouletteRun run;
    auto& ghost = *dynamic_cast<RouletteGhostMofli*>(run.Reaction(ItemType::Ghost));
    // These two callbacks are what raises the front object and deals the wheel. Without them the
    // states must still advance by time: 1.5 + 3 + 3 = 7.5 s, so at 8 s the last one has been
    // reached.
    ghost.OnCompleteReaction = nullptr;
    ghost.OnCompleteReactionDelay = nullptr;
    run.wheel->PlayReaction(ItemType::Ghost);
    run.Seconds(8.0f);
    EXPECT_EQ(ghost._curState, RouletteGhostMofli::State::CompleteDelay);
    EXPECT_TRUE(ghost.GetGameObject().ActiveSelf()) << "nobody deals the wheel";
    EXPECT_FALSE(run.Front().ActiveSelf());
    run.Seconds(1.0f);
    EXPECT_EQ(ghost._curState, RouletteGhostMofli::State::CompleteDelay) << "it stays there";
}

TEST(RouletteMofli, TheCompanionsPlayTheirClipsWhenCalledByName)
{
    RouletteRun run;
    struct Case
    {
        ItemType type;
        std::string operation;
        std::string clip;
    };
    for (const Case& c :
         {Case{ItemType::Cat, "PlayCatClip", "cat_a"}, Case{ItemType::Cat, "PlayMofliClip", "cat_mofli"},
          Case{ItemType::Dog, "PlayDogClip", "dog_a"}, Case{ItemType::Ghost, "PlayGhostClip", "ghost"},
          Case{ItemType::PitFall, "PlayFallClip", "pit_fall"}, Case{ItemType::UFO, "PlayUFOMoveClip", "ufo_move"},
          Case{ItemType::UFO, "PlayUFOCatchClip", "ufo_catch"}, Case{ItemType::UFO, "PlayMofliClip", "ufo_mofli"}})
    {
        SCOPED_TRACE(c.operation);
        // Only reactions built on an animator may stand in the table, because the animator is
        // dereferenced without a check.
        engine::GameObject& act = PartsOf(*run.Reaction(c.type)).animator->GetGameObject();
        engine::AudioMixer::Shared().ClearPlayed();
        bool called = false;
        for (const auto& component : act.Components())
            called = engine::CallOperation(*component, c.operation) || called;
        EXPECT_TRUE(called);
        EXPECT_EQ(RouletteRun::PlayedList(), std::vector<std::string>{c.clip});
    }
}
