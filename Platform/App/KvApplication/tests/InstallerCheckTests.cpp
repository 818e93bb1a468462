#include "Korvel/App/Application.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
using Korvel::App::Application;

// A runtime folder of the test's own.
class InstallerCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_runtime = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/run-" + info->name();
        QDir().mkpath(m_runtime);
        setenv("XDG_RUNTIME_DIR", m_runtime.toUtf8().constData(), 1);
        m_socket = m_runtime + "/korvel-" + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".sock";
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    QString m_runtime;
    QString m_socket;
};

TEST_F(InstallerCheck, NothingRunningLetsTheProgramStart)
{
    EXPECT_FALSE(Application::CheckRunnedInstaller());
}

TEST_F(InstallerCheck, AnInstallerLockStopsTheStart)
{
    QFile lock(m_runtime + "/korvel-installer.lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(Application::CheckRunnedInstaller());
}

TEST_F(InstallerCheck, ARunningInstanceIsAskedToShowItself)
{
    QLocalServer server;
    ASSERT_TRUE(server.listen(m_socket));
    EXPECT_TRUE(Application::CheckRunnedInstaller());

    ASSERT_TRUE(server.waitForNewConnection(5000));
    QLocalSocket* connection = server.nextPendingConnection();
    ASSERT_NE(connection, nullptr);
    while (!connection->canReadLine() && connection->waitForReadyRead(5000))
    {
    }
    EXPECT_EQ(connection->readLine(), QByteArray("activate\n"));
}

TEST_F(InstallerCheck, AStaleSocketIsRemovedAndTheStartGoesOn)
{
    // A socket file nobody listens on, as a crashed instance leaves it.
    const QByteArray path = QFile::encodeName(m_socket);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
    ASSERT_TRUE(QFile::exists(m_socket));

    EXPECT_FALSE(Application::CheckRunnedInstaller());
    EXPECT_FALSE(QFile::exists(m_socket));
}
}
