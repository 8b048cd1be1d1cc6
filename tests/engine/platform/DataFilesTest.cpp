/*
 * Checks that a write either replaces a whole file or leaves the previous one alone, and that
 * failures come back as false with a message naming the path. Each test works in a TempFolder of
 * its own, and contents are read back through ReadAll, so writing and reading are tested together.
 * The interruption switch is static and outlives a single write, so the test that turns it on also
 * turns it off.
 */
#include "engine/platform/DataFiles.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using engine::DataFiles;

namespace
{
std::string Read(const std::string& path)
{
    std::string bytes;
    std::string error;
    EXPECT_TRUE(DataFiles::ReadAll(path, bytes, error)) << error;
    return bytes;
}
} // namespace

TEST(DataFiles, WriteReplacesTheWholeFileAndCreatesFolders)
{
    TempFolder temp;
    const std::string path = temp / "a/b/config";
    std::string error;
    // The explicit length of 33 (21 characters, the zero, 11 more) keeps the text behind the zero,
    // which a plain literal would lose.
    ASSERT_TRUE(DataFiles::WriteAll(path, std::string("first version, longer\0with a zero", 33), error)) << error;
    ASSERT_TRUE(DataFiles::WriteAll(path, "second", error)) << error;
    EXPECT_EQ(Read(path), "second");
    EXPECT_FALSE(DataFiles::Exists(DataFiles::TemporaryPath(path)));
    EXPECT_EQ(DataFiles::ListFiles(temp / "a/b"), std::vector<std::string>{path});
}

TEST(DataFiles, InterruptedWriteLeavesTheOldFileIntact)
{
    TempFolder temp;
    const std::string path = temp / "config";
    std::string error;
    ASSERT_TRUE(DataFiles::WriteAll(path, "old contents", error));

    DataFiles::SimulateInterruptionBeforeRename(true);
    EXPECT_FALSE(DataFiles::WriteAll(path, "new contents that never land", error));
    DataFiles::SimulateInterruptionBeforeRename(false);

    EXPECT_EQ(Read(path), "old contents");
    // The next write goes through the same temporary file left behind.
    ASSERT_TRUE(DataFiles::WriteAll(path, "after restart", error)) << error;
    EXPECT_EQ(Read(path), "after restart");
    EXPECT_FALSE(DataFiles::Exists(DataFiles::TemporaryPath(path)));
}

TEST(DataFiles, FailedWritesReportTheirPathAndLeaveNothing)
{
    TempFolder temp;
    std::string error;
    ASSERT_TRUE(DataFiles::WriteAll(temp / "plain", "a file", error));
    ASSERT_TRUE(DataFiles::CreateFolder(temp / "folder", error));

    const std::string cases[] = {
        temp / "plain/inside", // a file where a folder should be
        temp / "folder",       // a folder where the file should be
        temp / "folder/",      // no file name at all
    };
    for (const std::string& path : cases)
    {
        // Cleared so that the message searched below comes from this write and not from an earlier
        // case.
        error.clear();
        EXPECT_FALSE(DataFiles::WriteAll(path, "data", error)) << path;
        EXPECT_NE(error.find(temp.Path()), std::string::npos) << error;
    }
    EXPECT_EQ(Read(temp / "plain"), "a file");
    // The folder made above is not in the list: ListFiles reports files, not folders.
    EXPECT_EQ(DataFiles::ListFiles(temp.Path()), std::vector<std::string>{temp / "plain"});
}

TEST(DataFiles, ReadingAMissingFileFailsWithItsPath)
{
    TempFolder temp;
    std::string bytes = "untouched";
    std::string error;
    EXPECT_FALSE(DataFiles::ReadAll(temp / "nothing", bytes, error));
    EXPECT_NE(error.find("nothing"), std::string::npos);
    // Deleting what is not there counts as success.
    EXPECT_TRUE(DataFiles::Delete(temp / "nothing", error));
}
