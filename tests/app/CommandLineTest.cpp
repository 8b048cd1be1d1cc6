/*
 * Feeds argument lists to CommandLine::Parse and checks the fields it fills, or the message in its
 * error field, which is empty when all went well.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CommandLine, ReadsEveryOption)
{
    const CommandLine line =
        CommandLine::Parse({"--headless", "--frames", "120", "--fail-on-error", "--seed", "7", "--data-dir", "/tmp/d",
                            "--lang", "zh", "--log", "run.log", "--scene", "Top"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    EXPECT_TRUE(line.failOnError);
    EXPECT_EQ(line.seed, 7u);
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.language, "zh");
    EXPECT_EQ(line.logFile, "run.log");
    EXPECT_EQ(line.scene, "Top");
}

TEST(CommandLine, BadInputIsAClearError)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* error;
    };
    // Numbers must be whole from end to end, so "12x" is refused despite its leading digits.
    // 99999999999 does not fit 32 bits, and 0 is a valid number but too small for --monkey.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames takes a whole number"},
        {{"--frames", "12x"}, "--frames takes a whole number"},
        {{"--seed", "99999999999"}, "--seed takes a whole number"},
        {{"--lang", "fr"}, "--lang takes ja, en or zh"},
        {{"--what"}, "unknown option '--what'"},
        {{"--monkey", "0"}, "--monkey takes a whole number of frames above 0"},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = CommandLine::Parse(c.args);
        // Matched as a part, so a message may say more than the case lists.
        EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    }
}
