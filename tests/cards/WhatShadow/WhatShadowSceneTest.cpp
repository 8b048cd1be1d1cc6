/*
 * Plays the WhatShadow scene round by round: a character moves to the center, a tap opens the door
 * and names it, and the reset shuts the door and sends in the next character while the last one
 * leaves. WhatShadowRun loads the scene and reaches its door, mofli, titles and characters through
 * WhatShadowMain. Moves, animations and speech take many frames, so tests mostly wait for a
 * condition with Until. Sounds are counted from the last ClearPlayed, which is why it comes just
 * before the action being measured. Other tests cover the title's language, indexes out of range
 * and the tool bar.
 */
#include "cards/WhatShadow/LocalizableSprite.h"
#include "cards/WhatShadow/WhatShadowAnswer.h"
#include "cards/WhatShadow/WhatShadowDoor.h"
#include "cards/WhatShadow/WhatShadowMain.h"
#include "cards/WhatShadow/WhatShadowMofli.h"
#include "cards/WhatShadow/WhatShadowTitleText.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

// Hears the card's own lines too, which the game manager silences for the developer log.
struct HeardLog : engine::CaptureLog
{
    bool HearsSilenced() const override { return true; }
    int Errors() const
    {
        int count = 0;
        for (const auto& record : records)
            count += record.level == engine::LogLevel::Error;
        return count;
    }
};

using DoorState = WhatShadowDoor::DoorState;
using MofliState = WhatShadowMofli::MofliState;

// The card's scene from the build list, in play.
struct WhatShadowRun : CardSceneRun
{
    // As a member it exists before the constructor body loads the scene, and it goes away before
    // the app it refers to. The door's opening and closing are followed through its animator.
    engine::AnimatorSystem animation{app};
    WhatShadowMain* main = nullptr;

    WhatShadowRun() { Load(); }
    // Drops a scripted random source if the test installed one, so it can't steer the draws of the
    // next test.
    ~WhatShadowRun() { engine::Random::Replace(nullptr); }

    // May be called again to start the scene over, as the language test does. main is therefore
    // looked up after each load and must not be kept from an earlier one.
    void Load()
    {
        EXPECT_TRUE(loader.LoadScene("WhatShadow"));
        app.Frame();
        main = engine::FindObjectOfType<WhatShadowMain>();
        EXPECT_TRUE(RunUntilPlaying());
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Steps frames until `done`, at most `limit`; false when it never came.
    template <typename F>
    bool Until(F done, int limit = 600)
    {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is tested once more after the last step, so a limit of 3 allows three full frames.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            app.Frame();
        }
        return done();
    }
    WhatShadowDoor& Door() const { return *main->_door; }
    WhatShadowMofli& Mofli() const { return *main->_mofli; }
    WhatShadowAnswer& First() const { return *main->_answers.front(); }
    glm::vec3 Center() const { return main->_centerPoint->Position(); }
    glm::vec3 DoorAt() const { return Door().GetTransform().Position(); }
    bool Arrived(const WhatShadowAnswer& answer) const
    {
        // Both parts are needed: a character can be within a thousandth of the center while its
        // easer is still finishing the move.
        return glm::distance(answer.GetTransform().Position(), Center()) < 1e-3f &&
               answer._easer->CurState() == EaserMoveOnUpdate::EaserMoveState::Idle;
    }
    bool ResetShown() const { return main->_resetBoard->GetGameObject().ActiveSelf(); }
    // Gives the index of the visible title, or -1 when none is shown. Two visible titles fail the
    // test here, whichever test is asking.
    int TitleShown() const
    {
        int shown = -1;
        for (std::size_t i = 0; i < main->_titleText->_titles.size(); ++i)
            if (main->_titleText->_titles[i]->GetGameObject().ActiveSelf())
            {
                EXPECT_EQ(shown, -1) << "one title at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    std::string DoorAnimState() const
    {
        return Door().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    // Waits until the character is in place, since the door ignores taps before that. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void OpenDoor()
    {
        ASSERT_TRUE(Until([&] { return Door().CanTouch(); }));
        Tap(DoorAt());
        ASSERT_TRUE(Until([&] { return Door().CurState() == DoorState::Opend; }));
    }
    // Needs an open door, because the reset board is shown only then. When it returns, the next
    // character is already in the list but still on its way in.
    void CloseDoor()
    {
        Tap(main->_resetBoard->GetTransform().Position());
        ASSERT_TRUE(Until([&] { return Door().CurState() == DoorState::Closed; }));
    }
    static std::string SeqOf(const WhatShadowAnswer& answer) { return answer._soc->curSeqObj->name; }
};

} // namespace

TEST(WhatShadowDoor, IgnoresTapsUntilTheCharacterArrivesThenOpensAndNamesIt)
{
    WhatShadowRun run;
    HeardLog log;
    ASSERT_EQ(run.main->_answers.size(), 1u);
    WhatShadowAnswer& answer = run.First();
    EXPECT_TRUE(run.main->_darkBackground->ActiveSelf());
    EXPECT_FALSE(run.ResetShown());
    EXPECT_EQ(run.TitleShown(), 0);
    EXPECT_FALSE(run.Arrived(answer));
    EXPECT_FALSE(run.Door().CanTouch());
    run.Tap(run.DoorAt());
    EXPECT_EQ(run.Door().CurState(), DoorState::Def) << "a tap before the character is in place";
    EXPECT_EQ(run.Door()._doorL->color, run.Door()._darkColor);

    ASSERT_TRUE(run.Until([&] { return run.Door().CanTouch(); }));
    EXPECT_TRUE(run.Arrived(answer));
    // Clears the sounds of the load and the ignored tap, so the counts below belong to this
    // opening alone.
    engine::AudioMixer::Shared().ClearPlayed();
    run.Tap(run.DoorAt());
    EXPECT_EQ(run.Door().CurState(), DoorState::Opening);
    EXPECT_EQ(run.DoorAnimState(), "Open");
    EXPECT_EQ(run.Door()._doorL->color, run.Door()._brightColor);
    EXPECT_EQ(run.Door()._doorR->color, run.Door()._brightColor);
    EXPECT_FALSE(run.main->_darkBackground->ActiveSelf());
    EXPECT_FALSE(run.Door().CanTouch());
    EXPECT_EQ(CardSceneRun::PlayedCount("door_open"), 1);
    EXPECT_FALSE(run.ResetShown());

    const engine::Animator& animator = *run.Door().GetComponent<engine::Animator>();
    ASSERT_TRUE(run.Until([&] { return run.Door().CurState() == DoorState::Opend; }));
    // A normalized time of 1 means the clip has played through once, so Opend must not come while
    // the door is still moving.
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(run.Mofli().CurState(), MofliState::Answer);
    EXPECT_EQ(CardSceneRun::PlayedCount("answer_" + std::to_string(answer.AnswerIndex())), 1);
    // Title 0 is the one shown while nobody is named, so the characters' titles start one later:
    // answer index 2 shows title 3.
    EXPECT_EQ(run.TitleShown(), answer.AnswerIndex() + 1);
    EXPECT_TRUE(run.ResetShown());
    EXPECT_TRUE(answer.CanTouch());
    run.Frames(60);
    EXPECT_EQ(run.Door().CurState(), DoorState::Opend) << "the open state holds past its end";
    CardSceneRun::ExpectNoErrors(log);
}

TEST(WhatShadowMain, TheResetClosesTheDoorAndTheNextCharacterTakesThePlaceOfTheLast)
{
    WhatShadowRun run;
    run.OpenDoor();
    // Held as a Ref because the test outlives this character. The Ref turns false once the object
    // is gone, which the wait further down relies on.
    const engine::Ref<WhatShadowAnswer> old = &run.First();
    engine::AudioMixer::Shared().ClearPlayed();
    run.Tap(run.main->_resetBoard->GetTransform().Position());
    EXPECT_FALSE(run.ResetShown());
    EXPECT_EQ(run.Door().CurState(), DoorState::Closing);
    EXPECT_EQ(run.DoorAnimState(), "Close");
    EXPECT_EQ(CardSceneRun::PlayedCount("door_close"), 1);
    ASSERT_TRUE(run.Until([&] { return run.Door().CurState() == DoorState::Closed; }));
    EXPECT_EQ(run.Door()._doorL->color, run.Door()._darkColor);
    EXPECT_TRUE(run.main->_darkBackground->ActiveSelf());
    EXPECT_EQ(run.TitleShown(), 0);
    EXPECT_EQ(run.Mofli().CurState(), MofliState::Next);
    EXPECT_EQ(CardSceneRun::PlayedCount("mofli_next"), 1);
    // Both characters are listed during the change, the leaving one in front and the newcomer
    // behind it. When the front one is removed the newcomer moves up, so the front is again the
    // one to be named.
    ASSERT_EQ(run.main->_answers.size(), 2u);
    EXPECT_EQ(run.main->_answers[0], old);
    EXPECT_FALSE(old->CanTouch());
    const engine::Ref<WhatShadowAnswer> newcomer = run.main->_answers[1];
    EXPECT_FALSE(run.Door().CanTouch());
    run.Tap(run.DoorAt());
    EXPECT_EQ(run.Door().CurState(), DoorState::Closed) << "a tap while the next one comes in";

    ASSERT_TRUE(run.Until([&] { return !old; }));
    // The newcomer gets three frames at most after the old one is gone. A longer lag would mean
    // that the two moves don't run together.
    EXPECT_TRUE(run.Until([&] { return run.Arrived(*newcomer); }, 3)) << "both moves take as long";
    ASSERT_EQ(run.main->_answers.size(), 1u);
    EXPECT_EQ(run.main->_answers[0], newcomer);
    // The door must accept taps again almost as soon as the newcomer stands still, here within
    // five frames.
    ASSERT_TRUE(run.Until([&] { return run.Door().CanTouch(); }, 5));
}

TEST(WhatShadowMain, TheNamedCharacterIsAlwaysTheOneThatArrivedLast)
{
    WhatShadowRun run;
    // Installed after the load, so the first character still comes from the ordinary source and
    // the script decides the ones that follow.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.8, 0.1, 0.6, 0.3, 0.9}));
    engine::Ref<WhatShadowAnswer> last = &run.First();
    std::set<int> named;
    for (int cycle = 0; cycle < 6; ++cycle)
    {
        engine::AudioMixer::Shared().ClearPlayed();
        run.OpenDoor();
        ASSERT_EQ(run.main->_answers.size(), 1u) << cycle;
        ASSERT_TRUE(last);
        EXPECT_EQ(&run.First(), last.Get()) << cycle;
        EXPECT_EQ(run.TitleShown(), last->AnswerIndex() + 1) << cycle;
        EXPECT_EQ(CardSceneRun::PlayedCount("answer_" + std::to_string(last->AnswerIndex())), 1) << cycle;
        // PlayedCount also matches part of a name, so "answer_" covers the answers of all
        // characters. One here and one in the line above mean that the right name was spoken and
        // no other.
        EXPECT_EQ(CardSceneRun::PlayedCount("answer_"), 1) << cycle;
        named.insert(last->AnswerIndex());
        run.CloseDoor();
        ASSERT_EQ(run.main->_answers.size(), 2u) << cycle;
        // The newcomer is at the back while the old character leaves. The next round compares it
        // with the front, once it is alone in the list.
        last = run.main->_answers.back();
        ASSERT_TRUE(run.Until([&] { return run.main->_answers.size() == 1u; }));
    }
    // If the same character came every time, the comparisons above would hold even for a door that
    // names the wrong one.
    EXPECT_GE(named.size(), 2u) << "the cycles met more than one character";
}

TEST(WhatShadowAnswer, ATapWhileItTalksRestartsItsLine)
{
    WhatShadowRun run;
    run.OpenDoor();
    WhatShadowAnswer& answer = run.First();
    EXPECT_EQ(WhatShadowRun::SeqOf(answer), "Def");
    engine::AudioMixer::Shared().ClearPlayed();
    const glm::vec3 at = answer.GetTransform().Position();
    run.Tap(at);
    EXPECT_EQ(WhatShadowRun::SeqOf(answer), "Talk");
    EXPECT_EQ(CardSceneRun::PlayedCount("_line"), 1);
    // Copied before the second tap puts a new handle into _audioHandle. The old one is still
    // needed to ask whether the first sound was stopped.
    const std::optional<AudioHandle> first = answer._audioHandle;
    ASSERT_TRUE(first);
    // Ten frames on, the character is still talking, so the next tap interrupts a line and doesn't
    // just start one after the end.
    run.Frames(10);
    run.Tap(at);
    EXPECT_EQ(CardSceneRun::PlayedCount("_line"), 2) << "the line starts again";
    ASSERT_TRUE(answer._audioHandle);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(answer._audioHandle));
    EXPECT_NE(first->Id, answer._audioHandle->Id);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(first)) << "the first one was stopped";
    EXPECT_EQ(WhatShadowRun::SeqOf(answer), "Talk");
    // When the talk is over the character must be back in "Def" with its line silent, so the sound
    // can't outlast the animation.
    ASSERT_TRUE(run.Until([&] { return !answer._isPlayingAnim; }));
    EXPECT_EQ(WhatShadowRun::SeqOf(answer), "Def");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(answer._audioHandle));
}

TEST(WhatShadowMofli, AsksASecondAfterTheStartAndIsDeafWhileItAnswersOrGreets)
{
    WhatShadowRun run;
    WhatShadowMofli& mofli = run.Mofli();
    // Play has already used up some frames, so Start is entered again to count the second from a
    // known point.
    mofli.ChangeState(MofliState::Start);
    int frames = 0;
    // Steps one frame at a time to find the exact frame of the change. The cap of 200 ends the
    // loop if the mofli never speaks.
    while (mofli.CurState() == MofliState::Start && frames < 200)
        run.Frames(1), ++frames;
    EXPECT_GE(frames, 60) << "not before a second";
    EXPECT_LE(frames, 62);
    EXPECT_EQ(mofli.CurState(), MofliState::Talk);
    ASSERT_TRUE(run.Until([&] { return mofli.CurState() == MofliState::Def; }));
    engine::AudioMixer::Shared().ClearPlayed();
    const glm::vec3 at = mofli.GetTransform().Position();
    run.Tap(at);
    EXPECT_EQ(mofli.CurState(), MofliState::Talk);
    EXPECT_EQ(CardSceneRun::PlayedCount("mofli_talk"), 1);

    run.OpenDoor();
    EXPECT_EQ(mofli.CurState(), MofliState::Answer);
    run.Tap(at);
    EXPECT_EQ(mofli.CurState(), MofliState::Answer) << "touch is off while it answers";
    // 300 frames are five seconds, which shows that Answer has no time limit of its own, unlike
    // Talk and Next, which return to Def.
    run.Frames(300);
    EXPECT_EQ(mofli.CurState(), MofliState::Answer) << "it answers until the next one";
    run.Tap(run.main->_resetBoard->GetTransform().Position());
    ASSERT_TRUE(run.Until([&] { return mofli.CurState() == MofliState::Next; }));
    engine::AudioMixer::Shared().ClearPlayed();
    run.Tap(at);
    EXPECT_EQ(mofli.CurState(), MofliState::Next) << "touch is off while it greets";
    EXPECT_EQ(CardSceneRun::PlayedCount("mofli_talk"), 0);
    // The greeting does end by itself, and the mofli is then back in the state where a tap made it
    // talk.
    ASSERT_TRUE(run.Until([&] { return mofli.CurState() == MofliState::Def; }));
}

TEST(LocalizableSprite, TheTitleTogglesBetweenTheDeviceLanguageAndOneOther)
{
    using Language = LocalizeSystem::Language;
    using Lang = LocalizableSprite::Lang;
    struct Case
    {
        Language language;
        Lang base;
        Lang other;
    };
    // The second language is English, except when the device is set to English, which pairs with
    // Japanese. An unknown device language counts as Japanese.
    for (const Case& c : {Case{Language::Japanese, Lang::JP, Lang::EN}, Case{Language::English, Lang::EN, Lang::JP},
                          Case{Language::Chinese, Lang::CN, Lang::EN}, Case{Language::Unknown, Lang::JP, Lang::EN}})
    {
        WhatShadowRun run;
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        // The constructor has already loaded the scene in the previous language. The second load
        // lets the titles take their base language from the new setting.
        run.Load();
        const WhatShadowTitleText& text = *run.main->_titleText;
        auto spriteOf = [](const LocalizableSprite& title, Lang lang) {
            return lang == Lang::CN ? title.spriteCN : lang == Lang::EN ? title.spriteEN : title.spriteJP;
        };
        auto expectAll = [&](Lang lang, const char* when)
        {
            for (const engine::Ref<LocalizableSprite>& title : text._titles)
            {
                EXPECT_EQ(title->curLang, lang) << static_cast<int>(c.language) << when;
                EXPECT_EQ(title->baseLang, c.base);
                // A hidden title is held only to its language here. Its sprite is compared later,
                // when opening the door brings it into view.
                if (title->GetGameObject().ActiveSelf())
                {
                    EXPECT_EQ(title->sprite(), spriteOf(*title, lang)) << static_cast<int>(c.language) << when;
                }
            }
        };
        expectAll(c.base, " at the start");
        const glm::vec3 at = text.GetTransform().Position();
        run.Tap(at);
        expectAll(c.other, " after one tap");
        run.OpenDoor();
        // The same step of one as for the title index: entry 0 belongs to no character.
        const LocalizableSprite& named = *text._titles[static_cast<std::size_t>(run.First().AnswerIndex() + 1)];
        run.Frames(1);
        EXPECT_EQ(named.sprite(), spriteOf(named, c.other)) << "a title hidden at the toggle shows it too";
        // A second tap returns to the base language and doesn't move on to a third, so a Chinese
        // device goes from CN to EN and back to CN.
        run.Tap(at);
        expectAll(c.base, " after two taps");
    }
}

TEST(WhatShadowTitleText, AnIndexWithoutATitleIsReportedAndShowsTheFirst)
{
    WhatShadowRun run;
    HeardLog log;
    WhatShadowTitleText& text = *run.main->_titleText;
    // Moves away from title 0 first. Otherwise the fallback below would look the same as a call
    // that did nothing.
    text.ChangeTitle(2);
    EXPECT_EQ(run.TitleShown(), 2);
    // The size is the first index past the end, the smallest one that has no title.
    text.ChangeTitle(static_cast<int>(text._titles.size()));
    EXPECT_EQ(run.TitleShown(), 0);
    EXPECT_EQ(log.Errors(), 1);
}

TEST(WhatShadowMofli, AnAnswerWithoutALineIsReportedAndSaysNothing)
{
    WhatShadowRun run;
    HeardLog log;
    engine::AudioMixer::Shared().ClearPlayed();
    // One past the last clip. The missing line must not hold back the change of state: the mofli
    // still enters Answer, only without a sound.
    run.Mofli().Answer(static_cast<int>(run.Mofli()._answerClips.size()));
    EXPECT_EQ(run.Mofli().CurState(), MofliState::Answer);
    EXPECT_EQ(CardSceneRun::PlayedCount("answer_"), 0);
    EXPECT_EQ(log.Errors(), 1);
}

TEST(WhatShadowScene, TheToolBarHidesTheTitleAndDrawsTheMofliAsASilhouette)
{
    HeardLog log; // from the load on
    WhatShadowRun run;
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto& title = *engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    const auto& face = *run.Mofli().GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    // The silhouette color is applied during a frame, so it can't be read right after the click.
    run.Frames(1);
    EXPECT_FALSE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    // WhatShadowRun doesn't reset these static switches, so the test does. A failed EXPECT above
    // doesn't stop the test, so these lines still run after one.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
    CardSceneRun::ExpectNoErrors(log);
}
