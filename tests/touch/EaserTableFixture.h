#pragma once

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "touch/easer/EaserDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// Replaces every asset source by a fresh folder holding only the given table text (none: no table at all), so
// a test sees exactly the curves it wrote. The real assets and a fresh manager come back afterwards.
class EaserTableFixture : public ::testing::Test
{
protected:
    void UseTable(const std::string* text)
    {
        _dir = std::filesystem::temp_directory_path() /
               ("easer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
        if (text)
            std::ofstream(_dir / "easer_data.json") << *text;
        for (const auto& source : engine::AssetFiles::Sources())
            engine::AssetFiles::Unmount(*source);
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>(_dir.string()));
        engine::AssetStore::Clear();
        EaserCore::EaserDataManager::Reset();
    }

    void TearDown() override
    {
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        EaserCore::EaserDataManager::Reset();
        if (!_dir.empty())
            std::filesystem::remove_all(_dir);
    }

private:
    std::filesystem::path _dir;
};
