// A fresh folder per test, removed afterwards.
#pragma once

#include "tests/support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Gives each test its own folder from TempFolder; SetUp must run before Path or Entries, because
// dir_ stays an empty path until then.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<TempFolder>("tranzor-config");
        dir_ = folder_->Path();
    }
    // Releasing the TempFolder here ties the folder's life to the test, while dir_ keeps the old
    // path after it.
    void TearDown() override { folder_.reset(); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string ReadAll(const std::string& path) { return TempFolder::ReadAll(path); }
    static void WriteAll(const std::string& path, const std::string& bytes)
    {
        TempFolder::WriteAll(path, bytes);
    }
    // Names of every entry in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        // directory_iterator lists only direct entries and throws filesystem_error if dir_ does
        // not exist.
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // directory_iterator gives entries in no set order, so sorting lets tests compare the list
        // directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<TempFolder> folder_;
    std::filesystem::path dir_;
};
