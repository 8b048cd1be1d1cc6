#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

TEST(Lifecycle, Placeholder)
{
    EXPECT_TRUE(true);
}
