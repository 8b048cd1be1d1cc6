/*
 * Tests sticker awards from the request to the file on disk and the message on screen. A checker
 * asks the data manager, which refuses a type already owned or a pack that has given a sticker
 * that day; an accepted award is recorded, saved and announced by the message controller, which
 * calls back when its animation ends. OpenScene builds that chain, and since the manager reads the
 * file as it wakes, a test writes any starting file first. Tests that open several scenes destroy
 * the objects of one before building the next.
 */
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Log.h"
#include "shell/stickers/ChangeChangeButtonModeChecker.h"
#include "shell/stickers/ChangeLanguageChecker.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/GetStickerChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "tests/shell/StickerFixture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

// A scene that awards stickers: the data manager, the message controller and the shipped message animation.
class StickerAward : public StickerFixture
{
protected:
    void SetUp() override
    {
        StickerFixture::SetUp();
        // The save data instance is shared by the whole process; dropping it before and after a
        // test keeps a button mode set by one from reaching another.
        SaveDataManager::DiscardInstance();
    }
    void TearDown() override
    {
        SaveDataManager::DiscardInstance();
        StickerFixture::TearDown();
    }

    // The manager's creation reads the file, so write the file first.
    StickerBookDataManager& OpenScene()
    {
        engine::GameObject& message = engine::GameObject::Create(GetStickerMessageController::MESSAGE_OBJECT_NAME);
        std::string error;
        auto shipped = engine::LoadAsset<engine::AnimatorController>("Animators/StickerMessage", error);
        // ASSERT can't be used in a function that returns a value, so a missing animation is only
        // recorded as a failure here.
        EXPECT_NE(shipped, nullptr) << error;
        message.AddComponent<engine::Animator>().SetController(std::move(shipped));
        engine::GameObject& root = engine::GameObject::Create("StickerAward");
        // Kept inactive while the components are wired, so that they wake only at the end with the
        // clip and the controller in place.
        root.SetActive(false);
        controller = &root.AddComponent<GetStickerMessageController>();
        controller->clip = engine::AssetStore::Load<engine::AudioClip>("Sounds/Sticker/getsticker", error);
        StickerBookDataManager& manager = root.AddComponent<StickerBookDataManager>();
        manager.messageController.Reset(controller);
        messageObject.Reset(&message);
        root.SetActive(true);
        return manager;
    }
    // Frames until the message is gone, at most `limit`; how many it took.
    int FramesUntilMessageEnds(int limit = 400)
    {
        int frames = 0;
        // Gives back `limit` when the message is still showing by then, so a stuck message can't
        // hang a test.
        while (controller->IsShowing() && frames < limit)
        {
            app->Frame();
            ++frames;
        }
        return frames;
    }
    static StickerData Owned(StickerType type, int pack, const std::string& day, bool isNew = true)
    {
        // The default flag matches a fresh award, which is stored as new.
        StickerData data(type, pack, day);
        data.IsNew = isNew;
        return data;
    }

    // Belongs to the scene that OpenScene built last. Once that scene's root is destroyed, it must
    // not be read until OpenScene has run again.
    GetStickerMessageController* controller = nullptr;
    engine::Ref<engine::GameObject> messageObject;
};

TEST_F(StickerAward, TheFileIsCompactJsonBehindAByteOrderMarkAndReadsBack)
{
    StickerBookData book;
    book.hasStickersDataList = {Owned(StickerType::PIANO, 0, "2026/12/27"),
                                Owned(StickerType::ENGLISH, 4, "2026/12/20", false)};
    std::string error;
    ASSERT_TRUE(StickerBookData::SaveJson(FilePath(), book, error)) << error;
    // The first three bytes are the UTF-8 byte order mark. Types are stored as their numbers,
    // PIANO as 4 and ENGLISH as 11, so renumbering the enum would change the meaning of existing
    // files.
    EXPECT_EQ(FileText(), "\xEF\xBB\xBF"
                          R"({"hasStickersDataList":[{"stickerType":4,"packNo":0,"getDay":"2026/12/27","IsNew":true},)"
                          R"({"stickerType":11,"packNo":4,"getDay":"2026/12/20","IsNew":false}]})");
    // Saving goes through a temporary file, which must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(engine::DataFiles::TemporaryPath(FilePath())));

    std::optional<StickerBookData> read;
    ASSERT_TRUE(StickerBookData::LoadJson(FilePath(), read, error)) << error;
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, book);

    // Without the mark, with white space, with members in another order and a sticker of a newer build.
    WriteFile(R"({ "hasStickersDataList": [ {"IsNew": false, "getDay": "d", "packNo": 2, "stickerType": 99} ] })");
    ASSERT_TRUE(StickerBookData::LoadJson(FilePath(), read, error)) << error;
    ASSERT_EQ(read->hasStickersDataList.size(), 1u);
    // The type number 99 is kept as read and not dropped, so saving the book again would not lose
    // that sticker.
    EXPECT_EQ(read->hasStickersDataList[0], Owned(static_cast<StickerType>(99), 2, "d", false));
}

TEST_F(StickerAward, NoFileIsAnEmptyBookAndTheFirstAwardCreatesTheFile)
{
    // Starts out filled so that the reset is visible: a missing file counts as a successful read
    // that leaves no record, whereas a damaged one fails and leaves the caller's value as it was.
    std::optional<StickerBookData> read = StickerBookData();
    std::string error;
    EXPECT_TRUE(StickerBookData::LoadJson(FilePath(), read, error));
    EXPECT_FALSE(read);

    engine::CaptureLog log;
    StickerBookDataManager& manager = OpenScene();
    EXPECT_EQ(manager.path, FilePath());
    // After opening with no file the manager holds no record; the empty one appears in memory when
    // GetStickerBookData is first called.
    EXPECT_FALSE(manager.stickerBookData);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(messageObject->ActiveSelf()) << "the message waits hidden";
    EXPECT_TRUE(manager.GetStickerBookData().hasStickersDataList.empty());
    EXPECT_FALSE(std::filesystem::exists(FilePath())) << "asking for the record writes nothing";

    EXPECT_TRUE(GetStickerChecker(StickerType::PIANO, 0).UpdateStickerBookData());
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->hasStickersDataList, std::vector<StickerData>{Owned(StickerType::PIANO, 0, "2026/12/27")});
}

TEST_F(StickerAward, DamagedFilesGiveAnEmptyBookWithOneLineAndAreKeptAsideByTheNextAward)
{
    // In turn: text cut off in the middle, a list where the root object should be, an object where
    // the list should be, and a file of no bytes. The last is damage, unlike a file that does not
    // exist.
    const std::vector<std::string> damaged = {
        "{\"hasStickersDataList\":[{\"stickerType\":4",
        "\xEF\xBB\xBF[]",
        R"({"hasStickersDataList":{"stickerType":4}})",
        "",
    };
    for (const std::string& bytes : damaged)
    {
        SCOPED_TRACE(bytes);
        WriteFile(bytes);
        // Given a sticker of its own, so that a failed read that cleared or replaced it would show
        // in the comparison with the copy.
        std::optional<StickerBookData> kept = StickerBookData();
        kept->hasStickersDataList.push_back(Owned(StickerType::BIKE, 1, "x"));
        const std::optional<StickerBookData> before = kept;
        std::string error;
        EXPECT_FALSE(StickerBookData::LoadJson(FilePath(), kept, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept, before) << "a failed read leaves the caller's record alone";

        engine::CaptureLog log;
        StickerBookDataManager& manager = OpenScene();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FilePath()));
        EXPECT_TRUE(manager.GetStickerBookData().hasStickersDataList.empty());
        // Two more frames give a delayed write the chance to show itself.
        Frames(2);
        EXPECT_EQ(FileText(), bytes) << "opening the scene leaves the damaged file as it is";

        // The first save after a damaged read is what moves the old file aside, so its bytes stay
        // recoverable.
        EXPECT_TRUE(GetStickerChecker(StickerType::TOILET, 1).UpdateStickerBookData());
        ASSERT_TRUE(Stored());
        EXPECT_EQ(Stored()->hasStickersDataList.size(), 1u) << "the award replaced the damaged file";
        EXPECT_EQ(Aside(), std::vector<std::string>{bytes}) << "the damaged file is kept beside it, byte for byte";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FilePath() + ".unreadable-"));

        // The message object is separate from the manager's root, so both are destroyed. The frame
        // lets that take effect before the next pass creates objects of the same names.
        engine::Destroy(manager.GetGameObject());
        engine::Destroy(*engine::FindGameObject(GetStickerMessageController::MESSAGE_OBJECT_NAME));
        Frames(1);
        // Aside() is compared with a single entry, so the kept copy of this pass must not be there
        // in the next.
        RemoveAside();
    }
}

TEST_F(StickerAward, ABadRecordCostsThatRecordAloneAndTheFileIsKeptAsideByTheNextAward)
{
    // A type given as text, a day given as a number, a flag given as text, a pack number too large
    // for a 32-bit int, and an entry that is not an object at all.
    const std::vector<std::string> badRecords = {
        R"({"stickerType":"PIANO","packNo":0,"getDay":"x","IsNew":true})",
        R"({"stickerType":4,"packNo":0,"getDay":7,"IsNew":true})",
        R"({"stickerType":4,"packNo":0,"getDay":"x","IsNew":"no"})",
        R"({"stickerType":4,"packNo":99999999999,"getDay":"x","IsNew":true})",
        "3",
    };
    for (const std::string& bad : badRecords)
    {
        SCOPED_TRACE(bad);
        // The bad record sits between two good ones, at index 1, so the test sees that reading
        // goes on past it and that the warning names the right place.
        const std::string bytes =
            R"({"hasStickersDataList":[{"stickerType":1,"packNo":0,"getDay":"a","IsNew":false},)" + bad +
            R"(,{"stickerType":2,"packNo":0,"getDay":"b","IsNew":true}]})";
        WriteFile(bytes);
        engine::CaptureLog log;
        StickerBookDataManager& manager = OpenScene();
        // Losing one record is a warning; the error level is for a file that can't be read as a
        // whole.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hasStickersDataList[1]"));
        const std::vector<StickerData> good = {Owned(static_cast<StickerType>(1), 0, "a", false),
                                               Owned(static_cast<StickerType>(2), 0, "b", true)};
        EXPECT_EQ(manager.GetStickerBookData().hasStickersDataList, good);
        EXPECT_EQ(FileText(), bytes) << "reading changes nothing";

        EXPECT_TRUE(GetStickerChecker(StickerType::TOILET, 1).UpdateStickerBookData());
        ASSERT_TRUE(Stored());
        // Two records survived the read and the award adds the third.
        EXPECT_EQ(Stored()->hasStickersDataList.size(), 3u) << "the good records and the award";
        // The whole file is kept even though only one entry was lost, because the save writes the
        // book without that entry.
        EXPECT_EQ(Aside(), std::vector<std::string>{bytes});

        engine::Destroy(manager.GetGameObject());
        engine::Destroy(*engine::FindGameObject(GetStickerMessageController::MESSAGE_OBJECT_NAME));
        Frames(1);
        RemoveAside();
    }
}

TEST_F(StickerAward, AFailedSaveIsLoggedAndTheAwardStillShowsAndCompletes)
{
    // The scene opens before the folder is made, so the manager starts from a missing file and
    // only the save fails.
    StickerBookDataManager& manager = OpenScene();
    // A folder where the file should be: nothing can be written there.
    std::filesystem::create_directories(FilePath());
    engine::CaptureLog log;
    bool completed = false;
    // The result says whether a sticker was awarded, not whether it reached the disk.
    EXPECT_TRUE(GetStickerChecker(StickerType::DRUMS, 0).UpdateStickerBookData([&] { completed = true; }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FilePath()));
    EXPECT_EQ(manager.GetStickerBookData().hasStickersDataList.size(), 1u);
    FramesUntilMessageEnds();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(messageObject->ActiveSelf());
    // Pack 2 has given nothing, so only ownership of the type can be the reason for the refusal.
    // The record in memory therefore holds the sticker despite the failed save.
    EXPECT_FALSE(GetStickerChecker(StickerType::DRUMS, 2).GetStickerData()) << "still owned for this visit";
}

TEST_F(StickerAward, EachTypeOnceAndEachPackOnceADay)
{
    StickerBookDataManager& manager = OpenScene();
    StickerBookData& book = manager.GetStickerBookData();
    // `book` refers to the manager's own record, so this assignment sets what the checkers compare
    // with. Pack 0 gave a sticker on the fixture's present day, pack 4 on an earlier one.
    book.hasStickersDataList = {Owned(StickerType::PIANO, 0, "2026/12/27"),
                                Owned(StickerType::ENGLISH, 4, "2026/11/01")};
    struct Case
    {
        StickerType type;
        int pack;
        bool awarded;
        const char* why;
    };
    for (const Case& c : {Case{StickerType::DRUMS, 0, false, "pack 0 gave a sticker today"},
                          Case{StickerType::PIANO, 0, false, "owned, and pack 0 gave one today"},
                          Case{StickerType::ENGLISH, 5, false, "owned since another day"},
                          Case{StickerType::PIANO, 3, false, "owned, in any pack"},
                          Case{StickerType::JAPANESE, 4, true, "pack 4 gave nothing today"},
                          Case{StickerType::DRUMS, 1, true, "a fresh pack and type"}})
    {
        SCOPED_TRACE(c.why);
        // GetStickerData only decides and records nothing, so an accepted case does not affect the
        // ones after it.
        const std::optional<StickerData> award = GetStickerChecker(c.type, c.pack).GetStickerData();
        ASSERT_EQ(award.has_value(), c.awarded);
        if (award)
        {
            EXPECT_EQ(*award, Owned(c.type, c.pack, "2026/12/27"));
        }
    }

    // Two cards of one pack on one day: the second waits for tomorrow.
    EXPECT_TRUE(GetStickerChecker(StickerType::GRAPES, 1).UpdateStickerBookData());
    // Pack 1 has just given GRAPES, so BIKE is refused although nobody owns it yet. On the next
    // day the same request succeeds.
    EXPECT_FALSE(GetStickerChecker(StickerType::BIKE, 1).UpdateStickerBookData());
    SetDay(2026, 12, 28);
    EXPECT_TRUE(GetStickerChecker(StickerType::BIKE, 1).UpdateStickerBookData());
    // A new day frees the packs but not the types: GRAPES stays owned, even when asked for from
    // the unused pack 2.
    EXPECT_FALSE(GetStickerChecker(StickerType::GRAPES, 2).UpdateStickerBookData());
    ASSERT_TRUE(Stored());
    // Two stickers from the start plus GRAPES and BIKE; the refused requests left nothing behind.
    EXPECT_EQ(Stored()->hasStickersDataList.size(), 4u);
    EXPECT_EQ(Stored()->hasStickersDataList.back(), Owned(StickerType::BIKE, 1, "2026/12/28"));

    // A new date format makes today's text differ from the stored ones: the pack gives again the same day.
    device->shortDatePattern = "dd.MM.yyyy";
    EXPECT_TRUE(GetStickerChecker(StickerType::UKULELE, 1).UpdateStickerBookData());
    EXPECT_EQ(manager.GetStickerBookData().hasStickersDataList.back().getDay, "28.12.2026");
}

TEST_F(StickerAward, WithoutADataManagerNothingIsAwarded)
{
    engine::CaptureLog log;
    bool called = false;
    // Without a manager the request is refused and its callback is dropped, not called early or in
    // a later frame.
    EXPECT_FALSE(GetStickerChecker(StickerType::PIANO, 0).UpdateStickerBookData([&] { called = true; }));
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(StickerAward, TheMessageShowsWithItsSoundAndCallsBackOnceItsAnimationHasEnded)
{
    OpenScene();
    bool completed = false;
    std::vector<std::string> order;
    EXPECT_TRUE(GetStickerChecker(StickerType::PIANO, 0)
                    .UpdateStickerBookData(
                        [&]
                        {
                            // Notes whether the message was still active when the callback ran,
                            // since a caller may count on it being hidden by then.
                            order.push_back(messageObject->ActiveSelf() ? "callback while shown"
                                                                        : "callback after hiding");
                            completed = true;
                        }));
    // The message is up as soon as the award returns, before a frame has run.
    EXPECT_TRUE(messageObject->ActiveSelf());
    EXPECT_TRUE(controller->IsShowing());
    ASSERT_TRUE(Stored()) << "saved at the award, not when the message ends";
    app->Frame();
    EXPECT_EQ(OneShotsPlaying(), 1u);
    const engine::Animator* animator = messageObject->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(GetStickerMessageController::SHOW_STATE));

    float lastNormalized = 0.0f;
    while (controller->IsShowing())
    {
        // Read before each frame, so that after the loop it holds the last progress seen while the
        // message was showing. A value over 0.9 shows that the animation was not cut short.
        lastNormalized = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_FALSE(completed) << "not before the animation has passed its end";
        app->Frame();
        // Ends the test after ten seconds of engine time, should the message never finish.
        ASSERT_LT(engine::Time::time(), 10.0);
    }
    EXPECT_GT(lastNormalized, 0.9f);
    EXPECT_TRUE(completed);
    // The single entry also proves that the callback ran only once.
    EXPECT_EQ(order, std::vector<std::string>{"callback after hiding"});
    EXPECT_FALSE(messageObject->ActiveSelf());
}

TEST_F(StickerAward, ANewMessageCutsTheShowingOneAndDropsItsCallback)
{
    OpenScene();
    std::vector<std::string> calls;
    ASSERT_TRUE(GetStickerChecker(StickerType::PIANO, 0).UpdateStickerBookData([&] { calls.push_back("first"); }));
    // Puts the first message well into its animation, so that a restart can be told from a
    // continuation.
    Frames(30);
    // Both the type and the pack differ from the first award; otherwise the rules would refuse it
    // and no second message would come.
    ASSERT_TRUE(GetStickerChecker(StickerType::ENGLISH, 4).UpdateStickerBookData([&] { calls.push_back("second"); }));
    const engine::Animator* animator = messageObject->GetComponent<engine::Animator>();
    app->Frame();
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f) << "the second plays from its start";
    FramesUntilMessageEnds();
    // A few frames more would let a late callback of the first message come through.
    Frames(5);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(StickerAward, AMessageWithoutAnimationCompletesAtOnce)
{
    engine::CaptureLog log;
    // Built by hand instead of with OpenScene, so that there is no message object for the
    // controller to find. It warns about this when it wakes.
    engine::GameObject& root = engine::GameObject::Create("StickerAward");
    root.SetActive(false);
    auto& bare = root.AddComponent<GetStickerMessageController>();
    root.AddComponent<StickerBookDataManager>().messageController.Reset(&bare);
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetStickerMessageController::MESSAGE_OBJECT_NAME));
    bool completed = false;
    EXPECT_TRUE(GetStickerChecker(StickerType::PIANO, 0).UpdateStickerBookData([&] { completed = true; }));
    // With nothing to play, the award still has to call back, and one frame is all it gets.
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(bare.IsShowing());
}

TEST_F(StickerAward, ContentPlayAwardsOnceAtTheStepWhereItsTimeHasAccumulated)
{
    OpenScene();
    engine::GameObject& card = engine::GameObject::Create("Card");
    // Inactive until the type and the pack are set, so that the checker wakes with them.
    card.SetActive(false);
    auto& checker = card.AddComponent<ContentPlayChecker>();
    checker.stickerType = StickerType::PIANO;
    checker.stickerPackNo = 0;
    card.SetActive(true);
    EXPECT_FLOAT_EQ(checker.getTime, 3.0f);

    int frames = 0;
    while (!checker.isChecked && frames < 400)
    {
        // Nothing may be saved while the time is still adding up.
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        app->Frame();
        ++frames;
    }
    ASSERT_TRUE(checker.isChecked);
    EXPECT_GE(checker.countup, checker.getTime);
    // Taking one physics step off the count must bring it under the limit; a later award would
    // leave it at or above.
    EXPECT_LT(checker.countup - engine::Time::physicsStep(), checker.getTime) << "awarded on the very step";
    // A lower limit on the frames shows that the time really had to pass.
    EXPECT_GE(frames, 149);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->hasStickersDataList, std::vector<StickerData>{Owned(StickerType::PIANO, 0, "2026/12/27")});

    const float counted = checker.countup;
    FramesUntilMessageEnds();
    // Long enough for a count that kept running to grow visibly; neither the count nor the book
    // may change.
    Frames(200);
    EXPECT_EQ(checker.countup, counted) << "the count stops once checked";
    EXPECT_EQ(Stored()->hasStickersDataList.size(), 1u);
}

TEST_F(StickerAward, TheModeCheckerAwardsByTheModeBeforeThePress)
{
    struct Case
    {
        int modeID;
        int mode;
        bool awarded;
    };
    // The press is judged by the mode still in force: modeID 0 awards while the mode is 1, modeID
    // 1 while it is 0, and modeID 2 in both. The rows with 3 and -1 award nothing.
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{1, 0, true}, Case{1, 1, false}, Case{2, 0, true},
                          Case{2, 1, true}, Case{3, 0, false}, Case{-1, 1, false}})
    {
        SCOPED_TRACE(testing::Message() << "modeID " << c.modeID << ", mode " << c.mode);
        // Each case asks for the same type, so a file left by an earlier award would make the
        // sticker owned and turn the next one down.
        std::filesystem::remove(FilePath());
        StickerBookDataManager& manager = OpenScene();
        SaveDataManager::Instance().SetChangeButtonMode(c.mode);
        engine::GameObject& button = engine::GameObject::Create("ModeButton");
        auto& checker = button.AddComponent<ChangeChangeButtonModeChecker>();
        checker.stickerType = StickerType::CHANGEMODE_RESET;
        checker.stickerPackNo = 5;
        checker.modeID = c.modeID;
        // Lets the checker have its first frame before the press; the last test in this file
        // covers a press without it.
        app->Frame();
        checker.UpdateStickerBookData();
        EXPECT_EQ(manager.GetStickerBookData().hasStickersDataList.size(), c.awarded ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(FilePath()), c.awarded);
        engine::Destroy(manager.GetGameObject());
        engine::Destroy(button);
        engine::Destroy(*messageObject);
        Frames(1);
    }
}

TEST_F(StickerAward, TheLanguageCheckerAwardsWhenAnotherLanguageIsSet)
{
    engine::GameObject& localize = engine::GameObject::Create("LocalizeSystem");
    // One system serves all the cases, and only its current language changes between them.
    auto& system = localize.AddComponent<LocalizeSystem>();
    struct Case
    {
        int langID;
        LocalizeSystem::Language current;
        bool awarded;
    };
    using L = LocalizeSystem::Language;
    // An award needs a current language other than the button's own: langID 0 goes with Japanese,
    // 1 with English and 2 with Chinese. So langID 1 awards under Japanese but not under English,
    // and the rows with 3 and -1 award nothing.
    for (const Case& c : {Case{1, L::English, false}, Case{1, L::Japanese, true}, Case{0, L::Japanese, false},
                          Case{0, L::Chinese, true}, Case{2, L::Chinese, false}, Case{2, L::English, true},
                          Case{3, L::English, false}, Case{-1, L::Japanese, false}})
    {
        SCOPED_TRACE(testing::Message() << "langID " << c.langID << ", language " << static_cast<int>(c.current));
        std::filesystem::remove(FilePath());
        StickerBookDataManager& manager = OpenScene();
        system.SetCurrentLanguage(c.current);
        engine::GameObject& button = engine::GameObject::Create("LanguageButton");
        auto& checker = button.AddComponent<ChangeLanguageChecker>();
        checker.stickerType = StickerType::ENGLISH;
        checker.stickerPackNo = 4;
        checker.langID = c.langID;
        app->Frame();
        // Opened just before the press, so that the line it looks for can only come from this
        // case.
        engine::CaptureLog log;
        checker.UpdateStickerBookData();
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "languageStickerGet!!!!"), c.awarded);
        EXPECT_EQ(manager.GetStickerBookData().hasStickersDataList.size(), c.awarded ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(FilePath()), c.awarded);
        engine::Destroy(manager.GetGameObject());
        engine::Destroy(button);
        engine::Destroy(*messageObject);
        Frames(1);
    }
}

TEST_F(StickerAward, ACheckerPressedBeforeItsFirstFrameUsesItsAuthoredSticker)
{
    OpenScene();
    engine::GameObject& button = engine::GameObject::Create("ModeButton");
    auto& checker = button.AddComponent<ChangeChangeButtonModeChecker>();
    // Set after the component was added to an active object, and no frame runs before the press. A
    // checker that kept its type and pack from when it woke would award the wrong sticker.
    checker.stickerType = StickerType::CHANGEMODE_CHANGE;
    checker.stickerPackNo = 5;
    // This value awards in either mode, so the outcome does not depend on the saved button mode.
    checker.modeID = 2;
    checker.UpdateStickerBookData();
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->hasStickersDataList,
              std::vector<StickerData>{Owned(StickerType::CHANGEMODE_CHANGE, 5, "2026/12/27")});
}

} // namespace
