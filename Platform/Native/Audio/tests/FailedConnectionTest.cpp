// A connection to a sound server that is not there is remembered: the next questions are not
// sent to the same missing socket again, until the socket appears or the memory runs out. Against
// the private PulseAudio server of the test run, reached through links in a folder of the test.

#include "PulseClient/ThreadedContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace Native::Pulse;
namespace fs = std::filesystem;

namespace
{
constexpr std::chrono::seconds ANSWER_TIMEOUT(10);
constexpr std::chrono::minutes KEEP_FOR(1);

class FailedConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* server = std::getenv("PULSE_SERVER");
        if (!server || std::string(server).rfind("unix:", 0) != 0)
            GTEST_SKIP() << "no PulseAudio server on a local socket (PULSE_SERVER) for this test";
        m_serverSocket = std::string(server).substr(5);
        m_folder = fs::temp_directory_path() / ("rv-pulse-links-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        if (!m_folder.empty())
            fs::remove_all(m_folder);
    }

    bool Connect(ThreadedContext& context) { return context.Connect(Clock::now() + ANSWER_TIMEOUT); }
    std::string Address(const fs::path& socket) const { return "unix:" + socket.string(); }
    Clock::time_point Now() const { return m_now; }

    std::string m_serverSocket;
    fs::path m_folder;
    Clock::time_point m_now = Clock::now();
};

TEST_F(FailedConnectionTest, AServerWhoseSocketAppearsIsReachedAtOnce)
{
    const fs::path socket = m_folder / "native";
    ThreadedContext context("test", Address(socket), KEEP_FOR, [this] { return Now(); });
    EXPECT_FALSE(Connect(context));
    fs::create_symlink(m_serverSocket, socket);
    EXPECT_TRUE(Connect(context));
}

// The socket is a link to a link: the server comes up behind it while the socket itself stays as
// it was, so only the time tells the memory that the server may be back.
TEST_F(FailedConnectionTest, AFailureHoldsUntilItIsOldUnlessNothingIsKept)
{
    struct Case
    {
        const char* name;
        std::chrono::milliseconds keepFor;
        bool reachedBeforeTimeGoesOn;
    };
    for (const Case& with :
         {Case{"kept a minute", KEEP_FOR, false}, Case{"not kept", std::chrono::milliseconds(0), true}})
    {
        SCOPED_TRACE(with.name);
        const fs::path socket = m_folder / "native";
        const fs::path behind = m_folder / "behind";
        fs::remove(socket);
        fs::remove(behind);
        fs::create_symlink(behind, socket);
        m_now = Clock::now();
        ThreadedContext context("test", Address(socket), with.keepFor, [this] { return Now(); });
        EXPECT_FALSE(Connect(context));
        fs::create_symlink(m_serverSocket, behind);
        EXPECT_EQ(with.reachedBeforeTimeGoesOn, Connect(context));
        m_now += KEEP_FOR;
        EXPECT_TRUE(Connect(context));
    }
}
} // namespace
