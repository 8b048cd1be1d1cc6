/*
 * Checks that each application has its own set of services, reached through Services::Current(),
 * with one value a type. Counter is a slot used by these tests alone, while Random and Log show
 * that engine state follows the same rule. Scopes decide the results: constructing an application
 * makes its set current, and its end brings back the outer one or lets the next start fresh.
 */
#include "engine/runtime/Services.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

struct Counter
{
    int value = 0;
};

} // namespace

TEST(Services, EachApplicationHasItsOwnAndANewOneStartsClean)
{
    {
        engine::Application app;
        EXPECT_EQ(&engine::Services::Current(), &app.RunServices());
        engine::Services::Current().Get<Counter>().value = 5;
        EXPECT_EQ(engine::Services::Current().Get<Counter>().value, 5) << "one slot a type";
    }
    engine::Application next;
    EXPECT_EQ(engine::Services::Current().Get<Counter>().value, 0);
}

TEST(Services, WhatIsSetBeforeAnApplicationStartsIsItsOwn)
{
    // No application exists yet; the one constructed next takes this value over instead of
    // starting at 0.
    engine::Services::Current().Get<Counter>().value = 3;
    engine::Application app;
    EXPECT_EQ(engine::Services::Current().Get<Counter>().value, 3);
}

TEST(Services, AnApplicationInsideAnotherHasItsOwnAndTheOuterComesBack)
{
    engine::Application outer;
    engine::Random::Seed(11);
    engine::Services::Current().Get<Counter>().value = 1;
    {
        engine::Application inner;
        EXPECT_NE(&engine::Services::Current(), &outer.RunServices());
        EXPECT_EQ(engine::Services::Current().Get<Counter>().value, 0);
        engine::Services::Current().Get<Counter>().value = 2;
        engine::Random::Seed(12);
    }
    EXPECT_EQ(&engine::Services::Current(), &outer.RunServices());
    EXPECT_EQ(engine::Services::Current().Get<Counter>().value, 1);
    engine::RandomGenerator seeded(11);
    // Both sides are the first draw after seeding with 11; the wide range makes a chance match
    // with seed 12 unlikely.
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), seeded.Range(0, 1 << 30));
}

TEST(Services, TheLogOfARunEndsWithIt)
{
    {
        engine::Application app;
        engine::Log::SetEnabled(false);
        engine::Log::RuntimeError("counted in this run");
        // Counted although logging is switched off.
        EXPECT_EQ(engine::Log::ErrorCount(), 1);
    }
    engine::Application next;
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
