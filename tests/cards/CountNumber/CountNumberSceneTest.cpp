/*
 * Drives the counting card in its loaded scene: it taps Mofli and the number tiles, then reads
 * back the voice, face, mouth, title, tile order and played sounds. CountNumberRun loads the scene
 * and fixes the language and, where a test asks for it, the shuffle. The random source and the
 * current language are global, so the run puts both back when it ends. Tests that touch the card
 * call Play first; those that only inspect the shuffle or call the weighted draw directly do not.
 */
#include "cards/CountNumber/CountNumberMain.h"
#include "cards/CountNumber/CountNumberMofli.h"
#include "cards/CountNumber/CountNumberNumber.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Language = LocalizeSystem::Language;
using Voice = CountNumberMofli::State;

// Swaps the global random source for one that hands out the given units, from 0 to 1. The script
// stays in place until the next Replace, so a test sets it just before the draw it wants to
// control.
void Script(std::vector<double> draws)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
}

struct CountNumberRun : CardSceneRun
{
    // Both pointers are borrowed from the loaded scene and are looked up after its first frame.
    CountNumberMain* main = nullptr;
    CountNumberMofli* mofli = nullptr;
    Language before = Language::Japanese;

    // The language and the shuffle's draws are in place before the card's first frame.
    explicit CountNumberRun(Language language = Language::Japanese, std::vector<double> shuffle = {})
    {
        EXPECT_TRUE(loader.LoadScene("CountNumber"));
        // Saved before the change below, so that the destructor can give the next test the
        // language it would have had.
        before = LocalizeSystem::CurrentLanguage();
        LocalizeSystem::ChangeCurrentLanguage(language);
        // An empty list leaves the shuffle to the engine's own random source.
        if (!shuffle.empty())
            Script(std::move(shuffle));
        app.Frame();
        // The script is meant for the shuffle alone; draws made after the first frame come from
        // the normal source again.
        engine::Random::Replace(nullptr);
        main = engine::FindObjectOfType<CountNumberMain>();
        mofli = engine::FindObjectOfType<CountNumberMofli>();
    }
    ~CountNumberRun()
    {
        LocalizeSystem::ChangeCurrentLanguage(before);
        engine::Random::Replace(nullptr);
    }

    // Waits until the card accepts play, then lets ten more frames pass before the first touch.
    void Play()
    {
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
    }
    // Searches by the number on the tile, because the shuffle makes the list index useless for
    // this. Gives null for a number that no tile carries, and TapTile does not check for that, so
    // pass 0 to 9.
    CountNumberNumber* Tile(int number) const
    {
        for (const auto& ref : main->numbers)
            if (ref->number == number)
                return ref.Get();
        return nullptr;
    }
    void TapTile(int number) { Tap(Tile(number)->GetTransform().Position()); }
    void TapMofli() { Tap(mofli->GetTransform().Position()); }
    int Face() const { return mofli->_faceAos->CurObjIndex(); }
    // Reads the face object itself and not the selector's index, so a second face left switched on
    // would be noticed.
    bool FaceShown(int index) const { return mofli->_faceAos->objArray[static_cast<std::size_t>(index)]->ActiveSelf(); }
    // The name of the mouth's current sequence, or an empty string when no sequence has been
    // started.
    std::string Mouth() const
    {
        const SequencialObjectController* mouth = mofli->_mouthSoc.Get();
        return mouth->curSeqObj ? mouth->curSeqObj->name : "";
    }
    const std::shared_ptr<engine::Sprite>& Title() const { return main->titleSpriteRenderer->sprite; }
};

TEST(CountNumberScene, TheStartVoiceFollowsTheLanguageAndTheTitleWaitsForTheFirstTap)
{
    const struct
    {
        Language language;
        Voice voice;
    } cases[] = {{Language::Japanese, Voice::Ja},
                 {Language::English, Voice::En},
                 {Language::Chinese, Voice::Ch},
                 {Language::Unknown, Voice::Ja}};
    for (const auto& c : cases)
    {
        CountNumberRun run(c.language);
        run.Play();
        const std::string language = engine::EnumToString(c.language);
        EXPECT_EQ(run.mofli->CurState(), c.voice) << language;
        // The voice's enum value doubles as the index of its face and of its title.
        const int face = static_cast<int>(c.voice);
        for (int i = 0; i < CountNumberMofli::VOICE_COUNT; ++i)
            EXPECT_EQ(run.FaceShown(i), i == face) << language << ", face " << i;
        EXPECT_EQ(run.Mouth(), "close") << language;
        EXPECT_EQ(run.Title(), run.main->titles[0]) << language << ": the authored title";

        Script({0.0}); // the first candidate
        run.TapMofli();
        // A unit of 0 picks the first voice in the list that is not the current one: En when
        // coming from Ja, otherwise Ja.
        const Voice next = c.voice == Voice::Ja ? Voice::En : Voice::Ja;
        EXPECT_EQ(run.mofli->CurState(), next) << language;
        EXPECT_EQ(run.Face(), static_cast<int>(next)) << language;
        EXPECT_EQ(run.Title(), run.main->titles[static_cast<std::size_t>(next)]) << language;
    }
}

TEST(CountNumberScene, TheNextVoiceIsDrawnByWeightAndNeverRepeats)
{
    CountNumberRun run;
    // The rows fit weights of 3 for Ja, En and Ch and 0.5 for Ai and Dg, with the current voice
    // left out. From Ja the ranges are En 0 to 3, Ch 3 to 6, Ai 6 to 6.5 and Dg 6.5 to 7, and a
    // draw on a boundary belongs to the later voice. A draw equal to the full sum lies past the
    // last range: it gives Ja, or Dg when the current voice is Ja.
    const struct
    {
        Voice from;
        float r; // the real drawn in [0, sum of the other voices' weights]
        Voice expected;
    } cases[] = {
        {Voice::Ja, 0.0f, Voice::En}, {Voice::Ja, 2.9f, Voice::En}, {Voice::Ja, 3.0f, Voice::Ch},
        {Voice::Ja, 6.0f, Voice::Ai}, {Voice::Ja, 6.5f, Voice::Dg}, {Voice::Ja, 7.0f, Voice::Dg},
        {Voice::En, 2.9f, Voice::Ja}, {Voice::En, 3.0f, Voice::Ch}, {Voice::En, 7.0f, Voice::Ja},
        {Voice::Ai, 9.2f, Voice::Dg}, {Voice::Ai, 9.5f, Voice::Ja}, {Voice::Dg, 9.0f, Voice::Ai},
        {Voice::Dg, 9.5f, Voice::Ja},
    };
    for (const auto& c : cases)
    {
        // Leaving out a light voice leaves 3 + 3 + 3 + 0.5 = 9.5; leaving out a heavy one leaves 3
        // + 3 + 0.5 + 0.5 = 7.
        const float sum = c.from == Voice::Ai || c.from == Voice::Dg ? 9.5f : 7.0f;
        // The source deals in units, so the wanted real is divided by the sum: 3.0 of 7.0 becomes
        // about 0.43.
        Script({static_cast<double>(c.r) / sum});
        EXPECT_EQ(run.mofli->SelectNumberWithWeight(static_cast<int>(c.from)), static_cast<int>(c.expected))
            << "from " << engine::EnumToString(c.from) << " with " << c.r;
    }
}

TEST(CountNumberScene, ATileTappedWhileAWordPlaysCutsItOffAndSpeaksTheNewOne)
{
    CountNumberRun run;
    run.Play();
    // Clears the mixer's record so that the counts below start at zero.
    engine::AudioMixer::Shared().Reset();
    run.TapTile(3);
    EXPECT_EQ(CardSceneRun::PlayedCount("ja_3"), 1);
    EXPECT_EQ(run.Mouth(), "ja3");
    // Copied now, because the next tap makes the member refer to the new word.
    const std::optional<AudioHandle> first = run.mofli->_handle;
    ASSERT_TRUE(AudioManager::Instance()->IsPlayingSE(first));

    run.TapTile(8);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(first)) << "the first word is cut off";
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.mofli->_handle));
    EXPECT_EQ(CardSceneRun::PlayedCount("ja_8"), 1);
    EXPECT_EQ(run.Mouth(), "ja8");
    for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
    {
        if (sound.clip.find("ja_8") != std::string::npos)
        {
            EXPECT_LT(sound.seconds, 0.1) << "from the start";
        }
    }

    // Set directly, so that no weighted draw decides which voice speaks the next tile.
    run.mofli->ChangeState(Voice::Dg);
    run.TapTile(0);
    EXPECT_EQ(CardSceneRun::PlayedCount("dg_0"), 1);
    EXPECT_EQ(run.Mouth(), "dg0");
    run.app.RunFrames(60);
    EXPECT_EQ(run.Mouth(), "close") << "the mouth closes after the word";
}

TEST(CountNumberScene, TheShufflePutsTileIAtPlaceI)
{
    // Both orders fit a swap shuffle that walks i from 9 down to 1 over tiles 0 to 9. At unit 0, j
    // is 0 at each step: the first swap gives 9, 1, 2 ... 8, 0 and the last one leaves 1 to 9
    // followed by 0. At 0.999, j equals i, so nothing moves.
    const struct
    {
        double draw; // every j drawn in [0, i] at this unit
        std::vector<int> order;
    } cases[] = {
        {0.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {0.999, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases)
    {
        CountNumberRun run(Language::Japanese, {c.draw});
        std::vector<int> order;
        for (std::size_t i = 0; i < run.main->numbers.size(); ++i)
        {
            const CountNumberNumber* tile = run.main->numbers[i].Get();
            order.push_back(tile->number);
            // List order and screen order must agree: the tile at index i stands on the place with
            // the same index.
            EXPECT_LT(glm::distance(tile->GetTransform().Position(), run.main->numberTransforms[i]->Position()), 1e-4f)
                << "tile " << i;
        }
        EXPECT_EQ(order, c.order) << "draw " << c.draw;
    }
}

TEST(CountNumberScene, EveryVoiceChangePopsTheTilesWhichComeBack)
{
    CountNumberRun run;
    run.Play();
    for (int tap = 0; tap < 3; ++tap)
    {
        const Voice from = run.mofli->CurState();
        const glm::vec3 at = run.mofli->GetTransform().Position();
        // Press and release are sent apart, because the voice changes and the tiles pop on the
        // press, and the enlarged scale has to be read before it shrinks back.
        run.Touch(1, engine::TouchAction::Down, at);
        EXPECT_NE(run.mofli->CurState(), from);
        for (const auto& tile : run.main->numbers)
            EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, run.main->targetScale) << "tap " << tap;
        run.Touch(1, engine::TouchAction::Up, at);
        // Two seconds at 60 frames a second, enough for the tiles to return to scale 1 before the
        // next tap.
        run.app.RunFrames(120);
        for (const auto& tile : run.main->numbers)
            EXPECT_NEAR(tile->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "tap " << tap;
    }
}

TEST(CountNumberScene, TheNameButtonHidesTheTitleAndTheColourButtonBlacksOutTheTiles)
{
    CountNumberRun run;
    run.Play();
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title->Enabled());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());

    auto* tile = run.Tile(5)->GetComponent<engine::SpriteRenderer>();
    auto* face = run.mofli->_faceAos->objArray[0]->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(tile->color, engine::Color::White());
    menu->OnClickColorButton();
    run.app.Frame();
    // Only the colour channels are summed; alpha stays out of it, since a silhouette must remain
    // visible.
    EXPECT_EQ(tile->color.r + tile->color.g + tile->color.b, 0.0f);
    EXPECT_EQ(face->color.r + face->color.g + face->color.b, 0.0f);
}

} // namespace
