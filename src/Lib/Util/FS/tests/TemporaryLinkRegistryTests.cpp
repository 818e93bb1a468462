#include "../src/TemporaryLinkRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A pid no process can have: pids stay below the system's maximum.
long UnusedPid()
{
    long maximum = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> maximum;
    return maximum > 0 ? maximum : 4194304;
}

struct UnpublishedCase
{
    const char* name;
    bool ownerLives;
    bool old;
    bool linkRemoved;
};

class UnpublishedRecordTest : public ::testing::TestWithParam<UnpublishedCase>
{
};
}

// A record under its unpublished name may belong to a process between its creation and its
// locking: it is taken for dead only when its process is gone and it is no longer young.
TEST_P(UnpublishedRecordTest, IsCleanedUpOnlyWhenItsProcessIsGoneAndItIsOld)
{
    const UnpublishedCase& c = GetParam();
    QTemporaryDir root;
    const std::string folder = root.path().toStdString() + "/records";
    fs::create_directories(folder);
    const std::string link = root.path().toStdString() + "/.recording.mkv.link-1";
    std::ofstream(link) << "recorded";
    const long pid = c.ownerLives ? static_cast<long>(::getpid()) : UnusedPid();
    const std::string record = folder + "/" + std::to_string(pid) + ".42.new";
    std::ofstream(record) << link << '\0';
    if (c.old)
        fs::last_write_time(record, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    Korvel::Rv::TemporaryLinkRegistry registry(folder);

    EXPECT_EQ(registry.RemoveStaleLinks(), c.linkRemoved ? 1 : 0);
    EXPECT_EQ(fs::exists(link), !c.linkRemoved);
    EXPECT_EQ(fs::exists(record), !c.linkRemoved);
}

INSTANTIATE_TEST_SUITE_P(Records, UnpublishedRecordTest,
                         ::testing::Values(UnpublishedCase{"LiveAndYoung", true, false, false},
                                           UnpublishedCase{"LiveAndOld", true, true, false},
                                           UnpublishedCase{"GoneButYoung", false, false, false},
                                           UnpublishedCase{"GoneAndOld", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
