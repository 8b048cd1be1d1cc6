/*
 * Feeds messages to the on-screen console, first directly through HandleLog and then through the
 * engine's log, and compares the text it shows. The console keeps one string together with a list
 * of entry lengths, and the two have to agree, because the lengths tell it how much to cut from
 * the front when the buffer is full. The last tests cover its connection to the log: the off
 * switch, destruction and messages from other threads.
 */
#include "shell/debug/DebugLogText.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using LogType = DebugLogText::LogType;

class DebugLogTextTest : public ::testing::Test
{
protected:
    // The object stays inactive until the text target and the buffer size are set, so the console
    // is first enabled with both in place.
    DebugLogText& Console(int bufferSize = 32768)
    {
        engine::GameObject& object = engine::GameObject::Create("Console");
        object.SetActive(false);
        text = &object.AddComponent<engine::Text>();
        DebugLogText& console = object.AddComponent<DebugLogText>();
        console.text.Reset(text);
        console.bufferSize = bufferSize;
        object.SetActive(true);
        return console;
    }

    engine::Application app;
    engine::Text* text = nullptr;
};

} // namespace

TEST_F(DebugLogTextTest, EachTypeHasItsColourAndAPlainMessageNone)
{
    const std::pair<LogType, const char*> cases[] = {
        {LogType::Error, "<color=red>m</color>\n"},      {LogType::Assert, "<color=red>m</color>\n"},
        {LogType::Warning, "<color=yellow>m</color>\n"}, {LogType::Log, "m\n"},
        {LogType::Exception, "<color=red>m</color>\n"},
    };
    DebugLogText& console = Console();
    for (const auto& [type, shown] : cases)
    {
        SCOPED_TRACE(shown);
        // The string and its lengths are cleared as a pair, so each case starts from an empty
        // console and the lengths still match the text.
        console.stringBuilder.clear();
        console.lengthList.clear();
        console.HandleLog("m", "at Foo()", type);
        EXPECT_EQ(text->text, shown);
        EXPECT_EQ(console.lengthList, std::vector<int>{static_cast<int>(std::string(shown).size())});
    }
}

TEST_F(DebugLogTextTest, WithStackTracesEachEntryEndsWithItsTraceInItalics)
{
    DebugLogText& console = Console();
    console.logStackTrace = true;
    console.HandleLog("one", "at A()", LogType::Log);
    console.HandleLog("two", "at B()", LogType::Warning);
    EXPECT_EQ(text->text, "one\n  <i>at A()</i><color=yellow>two</color>\n  <i>at B()</i>");
    // Lengths count the markup too. The first entry is 4 for the message and its newline, 2 spaces
    // and 13 for the trace with its tags, 19 in all; the colour tags add 22 to the second.
    EXPECT_EQ(console.lengthList, (std::vector<int>{19, 41}));
}

TEST_F(DebugLogTextTest, TheOldestWholeEntriesGoSoThatFewerThanTheBufferSizeRemain)
{
    DebugLogText& console = Console(30);
    console.HandleLog("aaaaaaaaa", "", LogType::Log); // 10 bytes
    console.HandleLog("bbbbbbbbb", "", LogType::Log); // 20
    EXPECT_EQ(text->text, "aaaaaaaaa\nbbbbbbbbb\n");
    console.HandleLog("ccccccccc", "", LogType::Log); // 30 is not fewer than 30: the oldest goes
    EXPECT_EQ(text->text, "bbbbbbbbb\nccccccccc\n");
    EXPECT_EQ(console.lengthList, (std::vector<int>{10, 10}));
    // 20 + 25 = 45; dropping one entry leaves 35, still too many, and dropping the next leaves 25.
    console.HandleLog("dddddddddddddddddddddddd", "", LogType::Log); // 25 more: both older ones go
    EXPECT_EQ(text->text, "dddddddddddddddddddddddd\n");
    EXPECT_EQ(console.lengthList, std::vector<int>{25});
}

TEST_F(DebugLogTextTest, AnEntryLongerThanTheBufferEmptiesTheConsole)
{
    DebugLogText& console = Console();
    console.HandleLog("short", "", LogType::Log);
    // With its colour tags and newline this entry has 40020 bytes, over the default 32768 even
    // when it stands alone, so it is dropped as well.
    console.HandleLog(std::string(40000, 'x'), "", LogType::Error);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(console.lengthList.empty());
    console.HandleLog("after", "", LogType::Log);
    EXPECT_EQ(text->text, "after\n") << "and it goes on working";
}

TEST_F(DebugLogTextTest, TheDeveloperLogReachesItAndStopsWhenItIsDestroyed)
{
    DebugLogText& console = Console();
    engine::Log::Error("broken");
    engine::Log::Warning("odd");
    engine::Log::Info("fine");
    EXPECT_EQ(text->text, "<color=red>broken</color>\n<color=yellow>odd</color>\nfine\n");

    engine::Log::SetEnabled(false);
    engine::Log::Info("silenced");
    engine::Log::RuntimeWarning("runtime");
    // Switched on again before the check, because the setting is static and would otherwise carry
    // over to later tests.
    engine::Log::SetEnabled(true);
    EXPECT_EQ(text->text, "<color=red>broken</color>\n<color=yellow>odd</color>\nfine\n<color=yellow>runtime</color>\n")
        << "only what the switched-off log still lets through";

    engine::Destroy(console.GetGameObject());
    // Destroy takes effect during a frame, so one has to run before the log is used again.
    app.Frame();
    engine::Log::Error("after the console"); // would reach a dead sink
}

TEST_F(DebugLogTextTest, AMessageOfAnotherThreadIsShownOnTheNextFrame)
{
    Console();
    app.Frame();
    std::thread worker([] { engine::Log::Warning("from a worker"); });
    // After the join the message has certainly been logged, so an empty text means that it is
    // waiting for the frame.
    worker.join();
    EXPECT_EQ(text->text, "") << "the scene is touched on the main thread only";
    app.Frame();
    EXPECT_EQ(text->text, "<color=yellow>from a worker</color>\n");
}
