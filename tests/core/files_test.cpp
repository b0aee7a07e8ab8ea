#include "platform/core/digest.hpp"
#include "platform/core/files.hpp"
#include "platform/core/json.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>

namespace morvane {
namespace {

class FilesTest : public ::testing::Test {
protected:
    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
};

TEST_F(FilesTest, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoDraft) {
    ASSERT_FALSE(files.write("deep/save.json", "old"));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tiny{8, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const std::error_code error = files.write("deep/save.json", std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_TRUE(error);
    EXPECT_EQ(files.read("deep/save.json"), "old");
    EXPECT_FALSE(files.exists("deep/save.json.tmp"));
}

TEST_F(FilesTest, NoNameLeadsOutOfItsFolder) {
    for (const std::string& name : {std::string("../escaped"), std::string("a/../../escaped"),
                                    (sandbox.root() / "escaped").string(), std::string()}) {
        EXPECT_TRUE(files.write(name, "x")) << name;
        EXPECT_FALSE(files.read(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.root() / "escaped"));
}

TEST_F(FilesTest, AMissingResourceIsReportedOnce) {
    ::testing::internal::CaptureStderr();
    files.readResource("res/absent.png");
    files.readResource("res/absent.png");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "morvane: missing resource: res/absent.png\n");
    EXPECT_THAT(files.missing(), ::testing::ElementsAre("res/absent.png"));
}

TEST(JsonCodec, RefusesEndlessNestingButNotBracketsInText) {
    EXPECT_TRUE(decodeJson(std::string(100000, '[') + std::string(100000, ']')).is_discarded());
    EXPECT_TRUE(decodeJson("\"\\\"" + std::string(1000, '[') + '"').is_string());
    EXPECT_EQ(encodeJson(Json("\xff")), "\"\uFFFD\"");
}

TEST(Digests, MatchThePublishedVectors) {
    EXPECT_EQ(sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace morvane
