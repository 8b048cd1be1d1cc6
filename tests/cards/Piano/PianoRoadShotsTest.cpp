#include "engine/assets/ImageFile.h"
#include "engine/assets/Texture.h"
#include "engine/platform/DataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

// The run of tests/app/fixtures/piano-road.json leaves its screenshots (1024 x 768) in this folder.
constexpr const char* SHOTS_VARIABLE = "ZIMBREL_PIANO_ROAD_SHOTS";

bool Load(const std::string& path, engine::Texture& out)
{
    std::string bytes, error;
    if (!engine::DataFiles::ReadAll(path, bytes, error) || !engine::ImageFile::Decode(bytes, out, error))
    {
        ADD_FAILURE() << path << ": " << error;
        return false;
    }
    EXPECT_EQ(out.Width(), 1024);
    EXPECT_EQ(out.Height(), 768);
    return true;
}

// A pixel by its place counted from the top-left corner, as an image viewer shows it.
engine::Color At(const engine::Texture& shot, int x, int yFromTop)
{
    return shot.GetPixel(x, shot.Height() - 1 - yFromTop);
}

float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

TEST(PianoRoad, TheMenuShowsThePianoIconAndTheCardItsKeys)
{
    const char* folder = std::getenv(SHOTS_VARIABLE);
    if (!folder)
        GTEST_SKIP() << "run by CTest after the piano road script, which sets " << SHOTS_VARIABLE;

    engine::Texture menu;
    ASSERT_TRUE(Load(std::string(folder) + "/piano-road-select.png", menu));
    // The Piano icon is the fourth card of the first page: a white tile with a coloured picture on the pink sheet.
    const engine::Color sheet = At(menu, 300, 230);
    EXPECT_LT(Difference(At(menu, 624, 230), engine::Color::White()), 0.1f) << "the icon's tile";
    EXPECT_GT(Difference(At(menu, 689, 213), sheet), 0.5f) << "the icon's picture";
    EXPECT_GT(Difference(At(menu, 689, 213), engine::Color::White()), 0.5f);

    engine::Texture card;
    ASSERT_TRUE(Load(std::string(folder) + "/piano-road-piano.png", card));
    // F4's white key below the black keys, C#4's black key, and the wood between the lowest keys and the edge.
    EXPECT_LT(Difference(At(card, 470, 700), engine::Color::White()), 0.1f) << "a white key";
    EXPECT_LT(Difference(At(card, 259, 520), engine::Color(0.23f, 0.2f, 0.19f)), 0.1f) << "a black key";
    EXPECT_LT(Difference(At(card, 160, 600), engine::Color(0.545f, 0.29f, 0.17f)), 0.1f) << "the piano's body";
}
