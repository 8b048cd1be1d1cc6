/*
 * Runs the review prompt through its whole life: counting launches, deciding when to show, storing
 * the answer and starting again with a new version. The tests drive the authored template either
 * directly through MakePrompt or through Launch, which replaces the application, lets a
 * GameManager create the prompt and count on the first frame, and then asks CheckShowDialog. What
 * carries over between launches is the settings file in dir and the fixed clock, which NewRun
 * hands on. Results are read back with Stored from the file, so they prove what the next launch
 * would see.
 */
#include "core/dialogs/ReviewDialog.h"

#include "app/AppRunner.h"
#include "core/dialogs/OpenBrowserSwitch.h"
#include "core/dialogs/ReviewManager.h"
#include "core/localize/LocalizableText.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/save/SaveData.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/EventSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* TEMPLATE = "Templates/Managers/ReviewDialog";
const engine::LocalDateTime MORNING{2026, 2, 27, 9, 30};

// Gives the day as a number without a time of day, so one day is 1.0: Ole(2026, 2, 27) + 1 is 28
// February. Stored dates can be compared exactly with it.
double Ole(int year, int month, int day)
{
    return engine::DeviceClock::ToOleDate({year, month, day});
}

// The authored prompt in a headless application, with its own data folder and a fixed clock. Each run is a new
// application whose settings come from the file the last run wrote.
class ReviewPrompt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-review-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The counter is static, so this keeps one set by an earlier test from affecting the
        // launches here.
        GameManager::SetLaunchCounter(nullptr);
        engine::AssetStore::Clear();
        // The time is passed explicitly because no clock has been fixed yet that NewRun could
        // carry over.
        NewRun(MORNING);
    }
    void TearDown() override
    {
        // The application goes first, while the asset store and the data folder its objects may
        // use still exist.
        app.reset();
        engine::AssetStore::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A launch of the program on the same device: everything of the last run goes with it, so the new one is
    // given the data folder, a device and the clock's time again.
    void NewRun(std::optional<engine::LocalDateTime> now = std::nullopt)
    {
        // The time has to be read before the reset, because the fixed clock is lost together with
        // the old application.
        if (!now)
            now = engine::DeviceClock::Now();
        // Resetting first destroys the old application before the new one is constructed;
        // assigning alone would have both alive for a moment.
        app.reset();
        app = std::make_unique<engine::Application>();
        OnTheDevice(*now);
    }
    // Leaves app untouched, so it also works when the program under test brings its own
    // application. It replaces the fake device, so pointers taken from an earlier one are no
    // longer valid.
    void OnTheDevice(const engine::LocalDateTime& now)
    {
        engine::AppPaths::OverrideDataDir(dir);
        auto fake = std::make_unique<engine::FakeDevice>();
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        engine::DeviceClock::SetFixedNow(now);
    }

    // The version is replaced after the template has woken but before anything is counted, so
    // records carry this version and not the authored one.
    ReviewDialog& MakePrompt(const std::string& version = "4.1.2")
    {
        std::string error;
        const auto prefab = engine::AssetStore::Load<engine::GameObject>(TEMPLATE, error);
        EXPECT_NE(prefab, nullptr) << error;
        ReviewDialog* dialog = engine::Instantiate(*prefab).GetComponent<ReviewDialog>();
        EXPECT_NE(dialog, nullptr);
        SetVersion(*dialog, version);
        return *dialog;
    }

    static void SetVersion(ReviewDialog& dialog, const std::string& version)
    {
        // A new settings object is assigned instead of changing the current one, which the dialog
        // may share with the loaded template.
        dialog.playerSetting = std::make_shared<PlayerSettingObject>(PlayerSettingObject{version});
    }

    // A game manager that makes the template's objects, woken as the application wakes it.
    static void StartGameManager()
    {
        engine::GameObject& object = engine::GameObject::Create("GameManager");
        object.SetActive(false);
        GameManager& manager = object.AddComponent<GameManager>();
        std::string error;
        // Must be set while the object is inactive, so that the manager finds its targets when it
        // wakes.
        manager.instantiateTargets = {engine::AssetStore::Load<engine::GameObject>(TEMPLATE, error)};
        object.SetActive(true);
    }

    // A launch as the application makes it: the game manager starts and counts, the top menu checks. True when the
    // prompt is then showing. No days need to pass, so only uses and answers count.
    bool Launch(const std::string& version)
    {
        NewRun();
        StartGameManager();
        ReviewDialog* dialog = ReviewDialog::Instance();
        // The comma operator lets one statement record the failure and return false.
        if (!dialog)
            return ADD_FAILURE() << "the game manager made no review prompt", false;
        // Version and needDay must be set before the frame below, because that frame counts the
        // launch and compares versions.
        SetVersion(*dialog, version);
        dialog->needDay = 0;
        app->Frame();
        ReviewDialog::CheckShowDialog();
        return Showing(*dialog);
    }

    // A missing canvas counts as not showing, so callers need no null check of their own.
    static bool Showing(const ReviewDialog& dialog)
    {
        return dialog.canvasObject.Get() && dialog.canvasObject.Get()->ActiveSelf();
    }

    // The record as the settings file holds it.
    std::optional<ReviewInfo> Stored() const
    {
        // Reads the file, not the manager's copy in memory. The optional is empty until a first
        // record has been written.
        return SaveData::Load(dir + "/config", SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV()).reviewInfo;
    }

    // Goes through the manager, so that its copy in memory and the file both hold the record the
    // dialog will use.
    void Store(const ReviewInfo& info) { SaveDataManager::Instance().SetReviewInfo(info); }

    static void Click(ReviewDialog& dialog, const char* button)
    {
        engine::GameObject* object = dialog.GetGameObject().FindChild(std::string("Canvas/Shade/Panel/") + button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << button;
        // Presses the Button component directly, so neither pointer events nor raycasts take part.
        object->GetComponent<engine::Button>()->Press();
    }

    std::string dir;
    engine::FakeDevice* device = nullptr;
    std::unique_ptr<engine::Application> app;
};

} // namespace

// Launch sets needDay to 0, so the use count alone decides. Launches one to four stay below
// needUseCount, which is 5, and the fifth reaches it.
TEST_F(ReviewPrompt, EachLaunchCountsOneUseAndTheFifthLaunchShowsThePrompt)
{
    EXPECT_FALSE(Launch("4.1.2"));
    // The first launch creates the record with today as first use and a count of 1; 0.0 as the
    // last value means that Later has not been pressed.
    EXPECT_EQ(Stored(), (ReviewInfo{"4.1.2", Ole(2026, 2, 27), 1, false, false, 0.0}));
    for (int launch = 2; launch <= 4; ++launch)
    {
        EXPECT_FALSE(Launch("4.1.2")) << "launch " << launch;
        EXPECT_EQ(Stored()->useCount, launch);
    }
    EXPECT_TRUE(Launch("4.1.2"));
    EXPECT_EQ(Stored()->useCount, 5);
}

TEST_F(ReviewPrompt, GameManagerStartCountsTheLaunchOnThePrompt)
{
    StartGameManager();
    ASSERT_NE(ReviewDialog::Instance(), nullptr);
    EXPECT_FALSE(Stored().has_value()) << "nothing is counted before the game manager's first frame";
    app->Frame();
    ASSERT_TRUE(Stored().has_value());
    // Nothing calls SetVersion on this path, so the version written in the template is the one
    // recorded.
    EXPECT_EQ(Stored()->version, "1.0.0") << "the authored version record";
    EXPECT_EQ(Stored()->useCount, 1);
}

namespace
{

struct VersionCase
{
    const char* stored;
    const char* current;
    bool kept; // the counts and answers go on; otherwise a fresh record of the current version
};

} // namespace

TEST_F(ReviewPrompt, OnlyANewMajorOrMinorVersionRestartsTheCount)
{
    // Only the first two parts are compared, so "4.1.2" and "4.1" belong together while "4.2.0"
    // starts over. A version without a second part cannot be matched: "4" restarts the count even
    // against "4".
    const VersionCase cases[] = {
        {"4.1.2", "4.1.2", true},  {"4.1.2", "4.1.3", true}, {"4.1.2", "4.1", true}, {"4.1.2", "4.2.0", false},
        {"4.1.2", "5.1.2", false}, {"4", "4", false},        {"4.1.2", "", false},
    };
    // Has a rating, a reminder date and 7 uses, so a kept record is clearly different from a fresh
    // one: kept, it becomes 8 uses with the answers intact.
    const ReviewInfo old{"", Ole(2025, 12, 1), 7, true, false, Ole(2026, 1, 10)};
    for (const VersionCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.current);
        ReviewInfo before = old;
        before.version = c.stored;
        Store(before);
        ReviewDialog& dialog = MakePrompt(c.current);
        dialog.AddUseCount();
        ReviewInfo expected = ReviewInfo::CreateFromVersion(c.current);
        if (c.kept)
        {
            expected = before;
            expected.useCount = 8;
        }
        EXPECT_EQ(Stored(), expected);
        // Without this the next pass would create its prompt as a duplicate of this one. The frame
        // completes the destruction.
        engine::Destroy(dialog.GetGameObject());
        app->Frame();
    }
}

namespace
{

struct DateCase
{
    const char* what;
    engine::LocalDateTime today;
    ReviewInfo record;
    bool shown;
};

} // namespace

TEST_F(ReviewPrompt, ShowsOnlyWhenEnoughDaysAndUsesHavePassed)
{
    // needDay 3, needUseCount 5, reminderDay 1; first use 2026-02-27, so the third day is 2026-03-02.
    const double first = Ole(2026, 2, 27);
    // Days are counted by date, not by hours. On 1 March at 23:59 two days have passed since 27
    // February, one too few; at midnight on 2 March it is three and the prompt is due. The
    // reminder works alike: Later on 9 March allows the prompt on the 10th, even at 8 in the
    // morning.
    const DateCase cases[] = {
        {"the second day after the first use", {2026, 3, 1, 23, 59}, {"4.1.2", first, 9, false, false, 0}, false},
        {"the third day after the first use", {2026, 3, 2, 0, 0}, {"4.1.2", first, 5, false, false, 0}, true},
        {"one use short", {2026, 6, 1}, {"4.1.2", first, 4, false, false, 0}, false},
        {"Later was pressed today", {2026, 3, 10, 8}, {"4.1.2", first, 9, false, false, Ole(2026, 3, 10)}, false},
        {"Later was pressed yesterday", {2026, 3, 10, 8}, {"4.1.2", first, 9, false, false, Ole(2026, 3, 9)}, true},
        {"rated", {2026, 6, 1}, {"4.1.2", first, 9, true, false, 0}, false},
        {"declined", {2026, 6, 1}, {"4.1.2", first, 9, false, true, 0}, false},
    };
    ReviewDialog& dialog = MakePrompt();
    // The dates and counts in the table rest on these three values, so a changed template stops
    // the test here instead of failing case by case.
    ASSERT_EQ(dialog.needDay, 3) << "the authored deployment value";
    ASSERT_EQ(dialog.needUseCount, 5);
    ASSERT_EQ(dialog.reminderDay, 1);
    for (const DateCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::DeviceClock::SetFixedNow(c.today);
        Store(c.record);
        EXPECT_EQ(dialog.NeedShowDialog(), c.shown);
        ReviewDialog::CheckShowDialog();
        EXPECT_EQ(Showing(dialog), c.shown);
        // Hides the prompt again, or a case that expects no prompt would still see the one from
        // the case before.
        dialog.HideDialog();
    }
}

namespace
{

struct ButtonCase
{
    const char* button;
    bool rated, declined, laterToday, storeOpened;
};

} // namespace

TEST_F(ReviewPrompt, EachButtonHidesThePromptAndStoresItsAnswer)
{
    const ButtonCase cases[] = {
        {"Yes", true, false, false, true},
        {"Later", false, false, true, false},
        {"Never", false, true, false, false},
    };
    // Due on both counts: 57 days since the first use and 6 uses, with no answer given yet.
    const ReviewInfo due{"4.1.2", Ole(2026, 1, 1), 6, false, false, 0};
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Each button gets a new run, so there is no prompt left from the case before and the
        // device has opened no pages.
        NewRun();
        device->openedUrls.clear();
        Store(due);
        ReviewDialog& dialog = MakePrompt();
        ReviewDialog::CheckShowDialog();
        ASSERT_TRUE(Showing(dialog));
        Click(dialog, c.button);
        EXPECT_FALSE(Showing(dialog));
        // Starting from the stored record shows that a button changes its own answer and leaves
        // version, first use and count as they were.
        ReviewInfo expected = due;
        expected.ratedCurrentVersion = c.rated;
        expected.declinedCurrentVersion = c.declined;
        // Later stores today's date, from which the reminder days are counted; the other buttons
        // leave it at zero.
        expected.reminderStartDate = c.laterToday ? Ole(2026, 2, 27) : 0.0;
        EXPECT_EQ(Stored(), expected);
        if (c.storeOpened)
            EXPECT_EQ(device->openedUrls,
                      std::vector<std::string>{dialog.GetGameObject().GetComponent<OpenBrowserSwitch>()->url_Android});
        else
            EXPECT_TRUE(device->openedUrls.empty());
    }
}

TEST_F(ReviewPrompt, LaterAsksAgainTheNextDayAndNeverOnlyInTheNextMinorVersion)
{
    for (int launch = 1; launch < 5; ++launch)
        EXPECT_FALSE(Launch("4.1.2")) << "launch " << launch;
    // The fifth launch shows the prompt, and the answer is given on that run's own dialog. Later
    // launches learn of it from the file alone.
    ASSERT_TRUE(Launch("4.1.2"));
    Click(*ReviewDialog::Instance(), "Later");
    EXPECT_FALSE(Launch("4.1.2")) << "the same day";
    // NewRun carries this time into the next launch. It is less than 24 hours after Later was
    // pressed at 9:30, but a new date, and that is enough.
    engine::DeviceClock::SetFixedNow({2026, 2, 28, 0, 1});
    ASSERT_TRUE(Launch("4.1.2")) << "the next day";

    Click(*ReviewDialog::Instance(), "Never");
    engine::DeviceClock::SetFixedNow({2026, 8, 1});
    EXPECT_FALSE(Launch("4.1.2"));
    // Compares with the stored "4.1.2": the same first two parts keep the refusal, while "4.2.0"
    // below drops it and starts with one use.
    EXPECT_FALSE(Launch("4.1.9")) << "a new third part keeps the answer";
    EXPECT_FALSE(Launch("4.2.0")) << "a new minor version starts counting again";
    EXPECT_EQ(Stored(), (ReviewInfo{"4.2.0", Ole(2026, 8, 1), 1, false, false, 0.0}));
    // The launch above was the first use of 4.2.0, so three more stay silent and the one after
    // them is the fifth.
    for (int launch = 2; launch < 5; ++launch)
        EXPECT_FALSE(Launch("4.2.0")) << "launch " << launch;
    EXPECT_TRUE(Launch("4.2.0"));
}

namespace
{

struct BadDateCase
{
    const char* member;
    ReviewInfo record;
};

} // namespace

TEST_F(ReviewPrompt, StoredDateThatIsNoPastDateIsLoggedAndCountsFromToday)
{
    // Long due but for the damaged date, which would otherwise hold the prompt back for ever or show it at once.
    const double today = Ole(2026, 2, 27);
    // The cases cover numbers far outside the range of dates, a first use that lies tomorrow, and
    // 2.9e6, which is a date but thousands of years ahead. The 9 uses are enough, so the damaged
    // date alone decides the outcome.
    const BadDateCase cases[] = {
        {"firstUseDate", {"4.1.2", 1e300, 9, false, false, 0}},
        {"firstUseDate", {"4.1.2", today + 1, 9, false, false, 0}},
        {"firstUseDate", {"4.1.2", -1e9, 9, false, false, 0}},
        {"reminderStartDate", {"4.1.2", today - 100, 9, false, false, 2.9e6}},
        {"reminderStartDate", {"4.1.2", today - 100, 9, false, false, -1e300}},
    };
    ReviewDialog& dialog = MakePrompt();
    for (const BadDateCase& c : cases)
    {
        SCOPED_TRACE(c.member);
        // The previous case moved the clock to 2 March, so it goes back before the next damaged
        // record is stored.
        engine::DeviceClock::SetFixedNow(MORNING);
        Store(c.record);
        engine::CaptureLog log;
        // The damaged date becomes today, which leaves zero days passed: fewer than the 3 needed
        // after a first use and the 1 needed after Later.
        EXPECT_FALSE(dialog.NeedShowDialog());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("reviewInfo.") + c.member));
        EXPECT_TRUE(log.Contains(dir + "/config")) << "the line names the settings file";
        // Only the damaged date is replaced; the count, the answers and the other date must stay.
        ReviewInfo repaired = c.record;
        (std::string(c.member) == "firstUseDate" ? repaired.firstUseDate : repaired.reminderStartDate) = today;
        EXPECT_EQ(Stored(), repaired);

        // From then on the record is an ordinary one.
        log.Clear();
        // Three days after the repair, so both a first use and a reminder set to 27 February have
        // run out.
        engine::DeviceClock::SetFixedNow({2026, 3, 2});
        EXPECT_TRUE(dialog.NeedShowDialog());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(ReviewPrompt, WithoutAPromptNothingIsCountedOrShown)
{
    ReviewDialog::AppLaunched();
    ReviewDialog::CheckShowDialog();
    EXPECT_FALSE(Stored().has_value());
}

TEST_F(ReviewPrompt, AnswerBeforeAnyCountMakesTheRecordFirst)
{
    ReviewDialog& dialog = MakePrompt();
    EXPECT_FALSE(dialog.NeedShowDialog()) << "nothing counted yet";
    // Opens the prompt without asking whether it is due, which here it is not, as there is no
    // record yet.
    dialog.ShowDialog();
    Click(dialog, "Never");
    // The answer needs a record to be stored in, so one is made with today's date and a count of 1
    // although no launch was counted.
    EXPECT_EQ(Stored(), (ReviewInfo{"4.1.2", Ole(2026, 2, 27), 1, false, true, 0.0}));
}

TEST_F(ReviewPrompt, YesWithoutAStoreOpenerStoresTheAnswerAndSaysWhy)
{
    ReviewDialog& dialog = MakePrompt();
    engine::Destroy(*dialog.GetGameObject().GetComponent<OpenBrowserSwitch>());
    // The component is gone after this frame, so the click below finds no opener.
    app->Frame();
    dialog.ShowDialog();
    engine::CaptureLog log;
    Click(dialog, "Yes");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no OpenBrowserSwitch"));
    EXPECT_TRUE(device->openedUrls.empty());
    // The answer must be stored even though the store page cannot be opened, or the user would be
    // asked again.
    ASSERT_TRUE(Stored().has_value());
    EXPECT_TRUE(Stored()->ratedCurrentVersion);
}

TEST_F(ReviewPrompt, KeptPromptSurvivesSceneLoadsAndADuplicateLeavesWhole)
{
    engine::CaptureLog log;
    ReviewDialog& kept = MakePrompt();
    EXPECT_FALSE(Showing(kept)) << "the authored canvas starts hidden";
    app->CreateScene("Next");
    app->Frame();
    // The same object must still be the instance after the change of scene, not a new one that
    // took its place.
    ASSERT_EQ(ReviewDialog::Instance(), &kept);

    ReviewDialog& second = MakePrompt();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // the reference "second" may no longer be used.
    engine::Ref<engine::GameObject> duplicate(second.GetGameObject());
    ASSERT_NE(second.canvasObject.Get(), nullptr);
    // Checked before the frame, while the duplicate still exists, so its canvas is not visible
    // even for that short time.
    EXPECT_FALSE(second.canvasObject.Get()->ActiveSelf()) << "a leaving duplicate hides its canvas too";
    app->Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(engine::FindObjectsOfType<ReviewDialog>().size(), 1u);
    // The ReviewManager on the duplicate has to go as well, so the whole object must be destroyed
    // and not just the dialog component.
    EXPECT_EQ(engine::FindObjectsOfType<ReviewManager>().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the template loads cleanly";
}

TEST_F(ReviewPrompt, ButtonLabelsFollowTheLanguage)
{
    std::string error;
    const auto localize = engine::AssetStore::Load<engine::GameObject>("Templates/Localize/LocalizeSystem", error);
    ASSERT_NE(localize, nullptr) << error;
    // A language change does nothing without a living system, so this has to exist before the loop
    // below.
    engine::Instantiate(*localize);
    ReviewDialog& dialog = MakePrompt();
    dialog.ShowDialog();
    using Language = LocalizeSystem::Language;
    struct Labels
    {
        Language language;
        const char* yes;
        const char* later;
        const char* never;
    };
    // The prompt stays open through the three switches, so the captions must change in place,
    // without the dialog being shown again.
    for (const Labels& c : {Labels{Language::Japanese, "評価する", "あとで", "評価しない"},
                            Labels{Language::English, "Rate it now", "Later", "No, thanks"},
                            Labels{Language::Chinese, "去评分", "以后再说", "不了，谢谢"}})
    {
        SCOPED_TRACE(LocalizeSystem::LanguageName(c.language));
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        for (const auto& [button, caption] :
             {std::pair{"Yes", c.yes}, std::pair{"Later", c.later}, std::pair{"Never", c.never}})
        {
            engine::GameObject* label =
                dialog.GetGameObject().FindChild(std::string("Canvas/Shade/Panel/") + button + "/Label");
            ASSERT_NE(label, nullptr) << button;
            EXPECT_EQ(label->GetComponent<engine::Text>()->text, caption);
        }
    }
}

namespace
{

// The top menu's one question of a run, as soon as the menu starts.
class ReviewAsker : public engine::Behaviour
{
    ENGINE_TYPE(ReviewAsker, engine::Behaviour)
protected:
    // Start runs once, which gives the single check. The prompt must exist by then, because
    // CheckShowDialog does nothing without one.
    void Start() override { ReviewDialog::CheckShowDialog(); }
};
ENGINE_DEFINE_TYPE(ReviewAsker)
void ReviewAsker::Describe(engine::TypeBuilder<ReviewAsker>&) {}

} // namespace

TEST_F(ReviewPrompt, RunningApplicationShowsThePromptToAReturningUserWhoTapsLater)
{
    // The runner brings its own application, so the fixture's is removed first; data folder,
    // device and clock are then set again for the coming run.
    app.reset();
    OnTheDevice(MORNING); // for the program's run, which starts below
    SaveData returning = SaveData::GetDefault();
    // Marks the file with the version this program writes, so that it is read as a current save.
    returning.savedataVersion = std::string(SaveDataManager::SaveVersion);
    // The version equals the authored "1.0.0", so the count goes on from 9. With 26 days since the
    // first use, the prompt is due as soon as it is checked.
    returning.reviewInfo = ReviewInfo{"1.0.0", Ole(2026, 2, 1), 9, false, false, 0};
    ASSERT_TRUE(
        SaveData::Save(dir + "/config", returning, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV()));
    // Drops any settings held in memory, so the run reads the file written above.
    SaveDataManager::DiscardInstance();

    CommandLine line;
    line.headless = true;
    line.failOnError = true;
    line.assets = "tests/core/fixtures/review";
    line.script = "tests/core/fixtures/review/later.json";
    line.dataDir = dir;
    // failOnError looks at logged errors, and some tests log them on purpose; those must not count
    // against this run.
    engine::Log::ResetErrorCount();
    {
        // The inner scope ends the runner and its application before the settings file is
        // examined.
        AppRunner runner(line);
        std::string error;
        ASSERT_TRUE(runner.Start(error)) << error;
        engine::SceneLoader scenes(runner.App());
        ASSERT_TRUE(scenes.LoadStartScene(""));
        EXPECT_EQ(runner.Run(), 0);
    }
    // The launch made it 10 uses, and the scripted tap on Later stored 27 February as the reminder
    // date; no other value changed.
    EXPECT_EQ(Stored(), (ReviewInfo{"1.0.0", Ole(2026, 2, 1), 10, false, false, Ole(2026, 2, 27)}));
    // Removes the mounts made for this run, so that later tests find the default assets again.
    engine::AssetFiles::ResetToDefault();
}
