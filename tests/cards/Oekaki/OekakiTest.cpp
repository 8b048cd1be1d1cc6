/*
 * Plays the plain drawing card from fly-in to saving and checks what is painted, asked and stored.
 * PlainRun loads the scene and finds the card and its painter, and Play() brings it to the point
 * where strokes are accepted. Most checks compare the number of painted pixels before and after an
 * action, so a paused painter shows up as an unchanged count. The saving tests fix the device
 * clock to know the file name in advance and put the system clock back afterwards. The last tests
 * cover the texts by language and a card built without any scene data.
 */
#include "cards/Oekaki/OekakiCommon.h"
#include "cards/Oekaki/OekakiMain.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/ui/EventTrigger.h"
#include "paint/SmudgelCustom.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "tests/cards/Oekaki/OekakiRun.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

struct PlainRun : OekakiRun
{
    OekakiMain* main = nullptr;
    SmudgelCustom* painter = nullptr;

    PlainRun()
    {
        EXPECT_TRUE(loader.LoadScene("Oekaki"));
        app.Frame();
        main = engine::FindObjectOfType<OekakiMain>();
        painter = main ? main->smudgel.Get() : nullptr;
    }
    // Strokes made during the fly-in leave no paint, so a test calls this before it draws. The
    // additional frame runs after the playing state is reached.
    void Play()
    {
        EXPECT_TRUE(RunUntilPlaying());
        app.Frame();
    }
    // Pixels that are no longer the white of the empty canvas.
    int Painted() const
    {
        int count = 0;
        const auto pixels = painter->Pixels();
        // Only red, green and blue are compared. A pixel painted in pure white would not be
        // counted, so strokes have to use another colour.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] != 255 || pixels[i + 1] != 255 || pixels[i + 2] != 255)
                ++count;
        return count;
    }
    float PenHeight(int pen) const { return main->pens[static_cast<std::size_t>(pen)]->LocalPosition().y; }
};

// Compares each colour channel on its own with room for three steps of 255, about 0.012. Alpha is
// ignored.
bool Near(const engine::Color& a, const engine::Color& b)
{
    constexpr float TOLERANCE = 3.0f / 255.0f; // the picture is drawn through the render camera
    return std::abs(a.r - b.r) <= TOLERANCE && std::abs(a.g - b.g) <= TOLERANCE && std::abs(a.b - b.b) <= TOLERANCE;
}

// Binary mode keeps the PNG bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string, which then fails in the decoder.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(OekakiMain, ShowsOneIllustOnAWhiteCanvasAndPaintsOnlyOnceTheCardHasFlownIn)
{
    engine::CaptureLog log;
    PlainRun run;
    ASSERT_NE(run.painter, nullptr);
    int shown = 0;
    // Counts the active illustrations instead of looking for a certain one, so the test holds
    // whichever of them the card shows.
    for (const auto& illust : run.main->illusts)
        shown += illust->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(run.painter->TexWidth(), 584);
    EXPECT_EQ(run.painter->TexHeight(), 448);
    EXPECT_EQ(run.Painted(), 0);
    EXPECT_EQ(run.painter->paintColor, (Color32{0xe6, 0x39, 0x46, 255})) << "pen 0 is chosen";
    EXPECT_FLOAT_EQ(run.PenHeight(0), 0.5f);

    run.Stroke({100, 100}, {200, 120});
    // Checked after the stroke, because the touches themselves may take frames. The missing paint
    // proves something only if the card is still flying in at this point.
    ASSERT_EQ(ContentManager::Instance()->CurrentState(), ContentEntireState::In);
    EXPECT_EQ(run.Painted(), 0) << "the fly-in is still running";
    EXPECT_FALSE(run.main->isCanvasDirty);

    run.Play();
    run.Stroke({100, 100}, {200, 120});
    EXPECT_GT(run.Painted(), 0);
    // (150, 110) is the middle of the line from (100, 100) to (200, 120), so it must carry the
    // full pen colour.
    EXPECT_EQ(run.painter->PixelAt(150, 110), (Color32{0xe6, 0x39, 0x46, 255}));
    EXPECT_TRUE(run.main->isCanvasDirty);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(OekakiMain, APenChoosesItsColourAndStandsUpWhileIndexesOutsideTheColoursChangeNothing)
{
    PlainRun run;
    run.Play();
    run.main->SetColor(3);
    EXPECT_EQ(run.painter->paintColor, (Color32{0x52, 0xb7, 0x88, 255}));
    EXPECT_FLOAT_EQ(run.PenHeight(3), 0.5f);
    EXPECT_FLOAT_EQ(run.PenHeight(0), 0.0f);
    EXPECT_EQ(run.main->currentColorIndex, 3);

    // The two nearest indexes outside the range: one below the first colour and one past the last.
    // After either of them the colour, the raised pen and the stored index must all still be those
    // of pen 3.
    for (const int outside : {-1, static_cast<int>(run.main->paintColors.size())})
    {
        SCOPED_TRACE(outside);
        run.main->SetColor(outside);
        EXPECT_EQ(run.painter->paintColor, (Color32{0x52, 0xb7, 0x88, 255}));
        EXPECT_FLOAT_EQ(run.PenHeight(3), 0.5f);
        EXPECT_EQ(run.main->currentColorIndex, 3);
    }

    // This overload takes a colour instead of an index. Red 1.5 is cut to 1 and becomes 255, and
    // green -0.2 is cut to 0.
    run.main->SetColor(engine::Color{1.5f, -0.2f, 0.25f, 1.0f});
    EXPECT_EQ(run.painter->paintColor, (Color32{255, 0, 64, 255})) << "clamped, then 63.75 rounds to 64";
    EXPECT_FLOAT_EQ(run.PenHeight(3), 0.5f) << "a colour moves no pen";
}

TEST(OekakiMain, TappingAPenInTheSceneSelectsIt)
{
    PlainRun run;
    run.Play();
    // The place is read before the tap, since choosing the pen lifts it.
    const glm::vec3 pen = run.main->pens[5]->Position();
    run.Tap(pen);
    run.app.Frame();
    EXPECT_EQ(run.main->currentColorIndex, 5);
    EXPECT_EQ(run.painter->paintColor, (Color32{0x83, 0x38, 0xec, 255}));
}

TEST(OekakiMain, CardAndChangeLeaveAtOnceWhileNothingIsPainted)
{
    for (const bool change : {false, true})
    {
        SCOPED_TRACE(change ? "Change" : "Card");
        // A fresh run for each button, because the first pass ends with the card already leaving.
        PlainRun run;
        run.Play();
        ASSERT_NE(OekakiRun::Menu(), nullptr);
        if (change)
            OekakiRun::Menu()->OnChangeButtonClick();
        else
            OekakiRun::Menu()->OnClickFoodButton();
        EXPECT_FALSE(OekakiRun::Asking());
        EXPECT_TRUE(OekakiRun::LeavingTheCard());
    }
}

TEST(OekakiMain, AfterPaintingCardAsksFirstAndPaintingPausesUntilTheAnswer)
{
    PlainRun run;
    run.Play();
    run.Stroke({100, 100}, {200, 100});
    const int painted = run.Painted();

    OekakiRun::Menu()->OnClickFoodButton();
    ASSERT_TRUE(OekakiRun::Asking());
    EXPECT_EQ(OekakiRun::Question(), "Discard drawing without saving？");
    EXPECT_FALSE(OekakiRun::LeavingTheCard());
    // This line lies 200 pixels above the first one, so any paint it left would be new pixels and
    // raise the count. A stroke over the old line could hide paint that slipped through.
    run.Stroke({100, 300}, {300, 300});
    EXPECT_EQ(run.Painted(), painted) << "no paint while the question is open";

    run.Answer(false);
    EXPECT_FALSE(OekakiRun::LeavingTheCard());
    EXPECT_EQ(run.Painted(), painted) << "No keeps the picture";
    run.Stroke({100, 300}, {300, 300});
    EXPECT_GT(run.Painted(), painted) << "painting goes on after No";

    // Change is refused first and Card accepted next, so a refused question must neither block the
    // following one nor take the card away.
    OekakiRun::Menu()->OnChangeButtonClick();
    ASSERT_TRUE(OekakiRun::Asking());
    run.Answer(false);
    OekakiRun::Menu()->OnClickFoodButton();
    ASSERT_TRUE(OekakiRun::Asking());
    run.Answer(true);
    EXPECT_TRUE(OekakiRun::LeavingTheCard()) << "Yes runs the Card action";
}

TEST(OekakiMain, TheHomeQuestionPausesPaintingWithoutTheDiscardQuestion)
{
    PlainRun run;
    run.Play();
    run.Stroke({100, 100}, {200, 100});
    const int painted = run.Painted();
    OekakiRun::Menu()->OnClickHomeButton();
    ASSERT_TRUE(OekakiRun::Asking());
    // The Home button has a question of its own. Painting has to pause for it too, although the
    // card does not intercept that button.
    EXPECT_NE(OekakiRun::Question(), "Discard drawing without saving？");
    EXPECT_FALSE(run.painter->Enabled());
    run.Stroke({100, 300}, {300, 300});
    EXPECT_EQ(run.Painted(), painted);
    run.Answer(false);
    EXPECT_TRUE(run.painter->Enabled());
    run.Stroke({100, 300}, {300, 300});
    EXPECT_GT(run.Painted(), painted);
}

TEST(OekakiMain, OnlyTheCardAndChangeButtonsAreIntercepted)
{
    PlainRun run;
    run.Play();
    const auto& handlers = OekakiRun::Menu()->preMenuHandlerMap;
    const auto count = [&](ToolMenu::ToolTypeFlag flag)
    {
        const auto found = handlers.find(flag);
        // A button without an entry in the map counts as zero handlers, the same as one with an
        // empty list.
        return found == handlers.end() ? std::size_t{0} : found->second.size();
    };
    // Exactly one handler each: a second registration would give 2 here and fail.
    EXPECT_EQ(count(ToolMenu::ToolTypeFlag::Card), 1u);
    EXPECT_EQ(count(ToolMenu::ToolTypeFlag::Change), 1u);
    EXPECT_EQ(count(ToolMenu::ToolTypeFlag::Hyper), 0u);
    EXPECT_EQ(count(ToolMenu::ToolTypeFlag::Home), 0u);
}

TEST(OekakiMain, SavingStoresTheRenderedPictureNamedByTheLocalTimeAndCardStillAsks)
{
    PlainRun run;
    run.Play();
    engine::DeviceClock::SetFixedNow({2024, 1, 31, 23, 59, 59, 0});
    run.Stroke({100, 100}, {300, 100});

    run.main->SaveImage();
    ASSERT_TRUE(OekakiRun::Asking());
    EXPECT_EQ(OekakiRun::Question(), "Do you save your drawing?");
    EXPECT_FALSE(run.painter->Enabled());
    run.Answer(true);
    // Painting is allowed again one frame after the answer, before the three frames given to the
    // save have run.
    EXPECT_TRUE(run.painter->Enabled());
    run.app.RunFrames(3);
    engine::DeviceClock::UseSystemClock();

    const auto file = run.Gallery() / "20240131235959.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The starting size does not matter, as the decoder gives the texture the size of the stored
    // picture. That makes the two size checks below a test of the file itself.
    engine::Texture picture(1, 1);
    std::string error;
    ASSERT_TRUE(engine::ImageFile::Decode(ReadFile(file), picture, error)) << error;
    EXPECT_EQ(picture.Width(), 584);
    EXPECT_EQ(picture.Height(), 448);
    // Points clear of every illustration's lines.
    EXPECT_TRUE(Near(picture.GetPixel(250, 100), engine::Color{0xe6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f}))
        << "the stroke is in the picture";
    // A point far from the stroke at height 100 must still be white. Together with the check above
    // it, this rules out a picture filled with a single colour.
    EXPECT_TRUE(Near(picture.GetPixel(560, 420), engine::Color::White()));

    OekakiRun::Menu()->OnClickFoodButton();
    EXPECT_TRUE(OekakiRun::Asking()) << "a saved picture is still asked about";
}

TEST(OekakiMain, AFailedSaveIsToldAndThePictureCanBeSavedAgain)
{
    PlainRun run;
    run.Play();
    engine::DeviceClock::SetFixedNow({2024, 1, 31, 23, 59, 59, 0});
    run.Stroke({100, 100}, {300, 100});
    // A file where the album's folder should be refuses every write, even to a test run as root.
    const std::filesystem::path blocked = std::filesystem::path(run.data.Path()) / "blocked";
    std::filesystem::create_directories(blocked);
    // The temporary stream closes at the end of this statement, so the plain file is on disk
    // before the card tries to use that name as a folder.
    std::ofstream(blocked / "Zimbrel") << "not a folder";
    run.device->galleryRoot = blocked.string();
    const int painted = run.Painted();

    run.main->SaveImage();
    run.Answer(true);
    run.app.RunFrames(3);
    ASSERT_TRUE(OekakiRun::Asking()) << "the failure is told";
    EXPECT_EQ(OekakiRun::Question(), OekakiCommon::SaveFailedMessage());
    // The notice has only an OK button, unlike the save question with its Yes and No.
    EXPECT_EQ(DialogWindow::Instance()->currentType(), DialogWindow::DialogType::OK);
    EXPECT_EQ(run.Painted(), painted) << "the picture stays on the canvas";
    // Closes the failure notice, so that the next dialog is the new save question.
    run.Answer(true);

    run.device->galleryRoot = (std::filesystem::path(run.data.Path()) / "gallery").string();
    // The clock is still fixed, so the second attempt uses the same file name, now under the
    // working root.
    run.main->SaveImage();
    run.Answer(true);
    run.app.RunFrames(3);
    engine::DeviceClock::UseSystemClock();
    // A successful save stays silent, so no dialog may be open after it.
    EXPECT_FALSE(OekakiRun::Asking());
    EXPECT_TRUE(std::filesystem::exists(run.Gallery() / "20240131235959.png"));
}

TEST(OekakiMain, NoToTheSaveQuestionSavesNothingAndPaintingResumes)
{
    PlainRun run;
    run.Play();
    // The question comes even though nothing was painted.
    run.main->SaveImage();
    ASSERT_TRUE(OekakiRun::Asking());
    run.Answer(false);
    run.app.RunFrames(3);
    // Checks the folder, not just a file, so that even an empty album left behind by a refused
    // save fails.
    EXPECT_FALSE(std::filesystem::exists(run.Gallery()));
    EXPECT_TRUE(run.painter->Enabled());
    EXPECT_FALSE(run.main->isCanvasDirty);
}

TEST(OekakiCommon, TheQuestionsFollowTheLanguageAndFallBackToEnglish)
{
    struct Case
    {
        LocalizeSystem::Language language;
        const char* title;
        const char* discard;
    };
    PlainRun run; // the language lives on the game manager's localize system
    // Kept so that the last line can restore it. The checks in between use EXPECT, which does not
    // end the test early, so the restore is reached even when a text is wrong.
    const LocalizeSystem::Language before = LocalizeSystem::CurrentLanguage();
    for (const Case& c :
         {Case{LocalizeSystem::Language::Japanese, "かくにん", "カードをチェンジすると、\n絵が消えるよ"},
          Case{LocalizeSystem::Language::English, "Attention!", "Discard drawing without saving？"},
          Case{LocalizeSystem::Language::Chinese, "确认", "一旦更换卡片，\n绘画就会消失哦。"},
          Case{LocalizeSystem::Language::Unknown, "Attention!", "Discard drawing without saving？"}})
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        EXPECT_EQ(OekakiCommon::DialogTitle(), c.title);
        EXPECT_EQ(OekakiCommon::DiscardQuestion(), c.discard);
    }
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
    EXPECT_EQ(OekakiCommon::SaveQuestion(), "描いた絵を保存しますか？");
    LocalizeSystem::ChangeCurrentLanguage(before);
}

TEST(OekakiMain, WithoutItsSceneDataTheCardLogsAndStaysUsable)
{
    engine::Application app;
    engine::CaptureLog log;
    app.CreateScene("Bare");
    // The component is added by code alone, so the painter, camera and other fields a scene would
    // fill in stay unset.
    OekakiMain& main = engine::GameObject::Create("Card").AddComponent<OekakiMain>();
    app.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Card: OekakiMain has no smudgel"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Card: no renderCamera"));
    // With no painter to pass a colour to, these calls must return without a crash and must not
    // mark the canvas dirty.
    main.SetColor(0);
    main.OnFoodButtonClick();
    EXPECT_FALSE(main.isCanvasDirty);
}
