#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read errors through a capturing sink; stderr would only repeat the ones provoked on purpose.
    engine::Log::SetStderr(false);
    return RUN_ALL_TESTS();
}
