#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

TEST(Log, SwitchSilencesTheDeveloperLogButNotTheRuntime)
{
    engine::CaptureLog log;
    engine::Log::ResetErrorCount();
    engine::Log::SetEnabled(false);
    engine::Log::Info("hidden info");
    engine::Log::Error("hidden error");
    engine::Log::RuntimeError("runtime error");
    engine::Log::RuntimeWarning("runtime warning");
    engine::Log::SetEnabled(true);
    engine::Log::Warning("shown warning");
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_EQ(engine::Log::ErrorCount(), 2) << "a silenced error still fails a checked run";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "runtime error"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "runtime warning"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "shown warning"));
}

TEST(Log, ErrorsAreCountedAndWrittenToTheLogFile)
{
    const std::string path = ::testing::TempDir() + "zimbrel-log-test.txt";
    std::remove(path.c_str());
    engine::Log::ResetErrorCount();
    {
        engine::FileLogSink file(path);
        ASSERT_TRUE(file.IsOpen());
        engine::Log::Info("hello");
        engine::Log::RuntimeError("broken asset");
    }
    engine::Log::Info("after the file closed");
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] hello\n[error] broken asset\n");
}

TEST(Log, TheLogFileHearsTheSilencedLogOneLineARecord)
{
    const std::string path = ::testing::TempDir() + "zimbrel-log-silenced-test.txt";
    std::remove(path.c_str());
    {
        engine::FileLogSink file(path);
        ASSERT_TRUE(file.IsOpen());
        engine::Log::SetEnabled(false);
        engine::Log::Warning("save failed\n");
        engine::Log::Error("digest mismatch\r\n");
        engine::Log::SetEnabled(true);
        engine::Log::Warning("shown");
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[warning] save failed\n[error] digest mismatch\n[warning] shown\n");
}
