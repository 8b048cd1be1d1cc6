#include "core/StartUpLoader.h"

#include "engine/assets/SceneList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StartUpLoader, GoesToTheFirstPreferredSceneTheBuildListHoldsElseTheNextOne)
{
    const std::vector<std::string> menus{"Top", "Select"};
    const struct
    {
        const char* list;
        int ownIndex;
        const char* expected;
    } cases[] = {
        {R"({"scenes": ["Boot", "Select", "Top", "Piano"]})", 0, "Top"},
        {R"({"scenes": ["Boot", "Demo", "Select"]})", 0, "Select"},
        {R"({"scenes": ["Boot", "Demo", "Piano"]})", 0, "Demo"},
        {R"({"scenes": ["Demo", "Boot", "Piano"]})", 1, "Piano"},
        {R"({"scenes": ["Boot"]})", 0, ""},
        {R"({"scenes": ["Select"]})", 0, ""}, // never itself
        {R"({"scenes": ["Demo", "Boot"]})", 1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        engine::SceneList list;
        std::string error;
        ASSERT_TRUE(list.Parse(c.list, error)) << error;
        EXPECT_EQ(StartUpLoader::ChooseNextScene(list, c.ownIndex, menus), c.expected);
    }
}
