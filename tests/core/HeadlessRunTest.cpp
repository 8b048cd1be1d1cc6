#include "tests/support/HeadlessRun.h"

#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Language = LocalizeSystem::Language;

// A language other than the one the device would give, so that a leftover cannot pass for a fresh default.
Language OtherThanTheDevices()
{
    return LocalizeSystem::GetSystemLanguage() == Language::Chinese ? Language::English : Language::Chinese;
}

} // namespace

// Two runs one after the other in one program, neither resetting anything: the second sees nothing of the first.
TEST(HeadlessRun, ASecondRunSeesNothingTheFirstLeft)
{
    const Language chosen = OtherThanTheDevices();
    {
        HeadlessRun first;
        auto device = std::make_unique<engine::FakeDevice>();
        device->locale = "zh_CN.UTF-8";
        engine::DeviceServices::Install(std::move(device));
        SaveDataManager::Instance().SetLanguageSetting(chosen);
        first.SeedRandom(1234);
        (void)engine::Random::Range(0, 1000);
        engine::Screen::SetDpi(300.0f);
        first.Touch(1, engine::TouchAction::Down, {10.0f, 10.0f});
        engine::Input::InjectKey("space", true);
        engine::Log::SetEnabled(false);
        engine::Log::RuntimeError("left by the first run");
        ASSERT_EQ(engine::Input::TouchCount(), 1);
        ASSERT_EQ(SaveDataManager::Instance().LanguageSetting(), chosen);
    }

    HeadlessRun second;
    EXPECT_EQ(dynamic_cast<engine::FakeDevice*>(&engine::DeviceServices::Current()), nullptr);
    EXPECT_NE(SaveDataManager::Instance().LanguageSetting(), chosen);
    EXPECT_EQ(SaveDataManager::Instance().LanguageSetting(), LocalizeSystem::GetSystemLanguage());
    engine::RandomGenerator unseeded;
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), unseeded.Range(0, 1 << 30)) << "the default seed, not 1234";
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    second.Frame();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_FALSE(engine::Input::GetKey("space"));
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_TRUE(second.NoErrorLogged()) << second.LoggedErrors();
}

// What is set before a run starts (a seed, a log sink) is the run's own, as the command line sets them.
TEST(HeadlessRun, WhatIsSetBeforeARunStartsGoesIntoIt)
{
    engine::Random::Seed(99);
    engine::CaptureLog before;
    HeadlessRun run;
    engine::RandomGenerator seeded(99);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), seeded.Range(0, 1 << 30));
    engine::Log::RuntimeWarning("seen by a sink added before the run");
    EXPECT_TRUE(before.Contains("seen by a sink added before the run"));
}

// An error logged during the run is reported, with its text.
TEST(HeadlessRun, ReportsTheErrorsLoggedDuringTheRun)
{
    HeadlessRun run;
    EXPECT_TRUE(run.NoErrorLogged());
    engine::Log::RuntimeError("a broken file");
    EXPECT_FALSE(run.NoErrorLogged());
    EXPECT_EQ(run.LoggedErrors(), "a broken file\n");
}
