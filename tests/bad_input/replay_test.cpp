/*
 * Runs each input kept in a folder through the function that the folder is paired with, as one
 * parameterized test for a folder. A folder that holds nothing fails its test, so a wrong path
 * cannot pass for success.
 */
#include "bad_input/bad_input.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvane::testing {

namespace {

// The inputs in one folder beside this file, and the way in that they were found at.
struct Kept {
    const char* folder;
    void (*feed)(std::string_view input);
};

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // An empty file inserts nothing and sets only the failbit of `bytes`, so it comes back as an
    // empty string and is fed like the others.
    bytes << file.rdbuf();
    return bytes.str();
}

class BadInput : public ::testing::TestWithParam<Kept> {};

TEST_P(BadInput, WhatTheFuzzersFoundHarmsNothing) {
    const std::filesystem::path folder =
        std::filesystem::path(MORVANE_SOURCE_DIR) / "tests/bad_input" / GetParam().folder;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Names the input in the message of a failure, since one test runs through the whole
        // folder.
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(GetParam().feed(readBytes(entry.path())));
        ++count;
    }
    EXPECT_GT(count, 0) << "nothing is kept in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Kept, BadInput,
                         ::testing::Values(Kept{"saves", loadSavedFile}, Kept{"urls", openLaunchUrl},
                                           Kept{"replies", answerRequests}),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace

} // namespace morvane::testing
