/*
 * Checks that encoded pictures decode with the right rows, colours and alpha, and that a failed
 * write leaves an existing file alone. The first test goes through memory with stb_image as an
 * independent decoder; the second works in a temporary directory that it removes at the end.
 */
#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

// stb_image decodes the file as any viewer would: top row first.
TEST(PngEncoder, WritesTheTopRowFirstAsViewersExpect)
{
    engine::Texture texture(3, 2, engine::Color{1, 0, 0, 1}); // row 0, the bottom: red
    texture.SetPixel(0, 1, engine::Color{0, 0, 1, 0.5f});     // top-left: half-transparent blue
    const std::vector<std::uint8_t> png = engine::PngEncoder::Encode(texture);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Four bytes a pixel and three pixels a row, so the second row starts at byte 12. The pixels
    // are copied out so that the buffer can be freed before the checks.
    const std::vector<unsigned char> topLeft(pixels, pixels + 4);
    const std::vector<unsigned char> bottomLeft(pixels + 12, pixels + 16);
    stbi_image_free(pixels);
    // Alpha 0.5 is 127.5 of 255 and is rounded up.
    EXPECT_EQ(topLeft, (std::vector<unsigned char>{0, 0, 255, 128}));
    EXPECT_EQ(bottomLeft, (std::vector<unsigned char>{255, 0, 0, 255}));
}

TEST(PngEncoder, FailedWriteReportsAndKeepsTheOldFile)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "png_encoder";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "picture.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // encoder runs.
    std::ofstream(path) << "old";
    std::string error;

    EXPECT_FALSE(engine::PngEncoder::WriteFile(engine::Texture(), path, error));
    EXPECT_NE(error.find("nothing to encode"), std::string::npos);
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");

    // The directory "no" does not exist, and the encoder is expected to fail and not to create it.
    EXPECT_FALSE(engine::PngEncoder::WriteFile(engine::Texture(2, 2), (dir / "no" / "x.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);

    ASSERT_TRUE(engine::PngEncoder::WriteFile(engine::Texture(2, 2), path, error)) << error;
    // A PNG's signature alone takes 8 bytes.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove_all(dir);
}

} // namespace
