/*
 * Checks how a colour is read from JSON, as an array of bytes or a hex string, and how it is
 * converted from floats. Accepted inputs must give the exact bytes; refused ones must return
 * false, leave a message and keep the colour passed in.
 */
#include "paint/Color32.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{
// Reading takes a context for looking up objects, but a colour refers to none, so lookups that
// return null are enough.
struct NoContext : engine::FieldContext
{
    std::string_view File() const override { return "test"; }
    engine::GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    engine::Component* ResolveComponent(std::string_view, const engine::TypeInfo&, std::string&) override
    {
        return nullptr;
    }
};
} // namespace

TEST(Color32, FieldReadsBytesOrHexAndRefusesAnythingElseKeepingTheValue)
{
    NoContext context;
    std::string error;
    struct Good
    {
        const char* json;
        Color32 expected;
    };
    // Alpha is 255 when left out, in both forms; 0x80 is 128.
    const Good good[] = {
        {"[255, 0, 0, 255]", {255, 0, 0, 255}},
        {"[10, 20, 30]", {10, 20, 30, 255}},
        {"\"#2a9d8f\"", {0x2a, 0x9d, 0x8f, 255}},
        {"\"#00000080\"", {0, 0, 0, 128}},
    };
    for (const Good& g : good)
    {
        Color32 c;
        EXPECT_TRUE(engine::FieldCodec<Color32>::Read(nlohmann::json::parse(g.json), c, context, error)) << g.json;
        EXPECT_EQ(c, g.expected) << g.json;
    }
    for (const char* bad : {"[256, 0, 0, 255]", "[-1, 0, 0]", "[0.5, 0, 0, 1]", "[1, 2]", "{\"r\": 1}", "\"#12\"", "7"})
    {
        // Four distinct values, so that a read which fails after storing some channels is noticed.
        Color32 c{1, 2, 3, 4};
        // Cleared for each case, or the message of an earlier refusal would satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(engine::FieldCodec<Color32>::Read(nlohmann::json::parse(bad), c, context, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(c, Color32(1, 2, 3, 4)) << bad;
    }
    // 0.5 × 255 = 127.5 rounds up to 128, while -2 and 3 are clamped to 0 and 255.
    EXPECT_EQ(Color32::FromColor({1.0f, 0.5f, -2.0f, 3.0f}), Color32(255, 128, 0, 255));
}
