#include "UtilApp/AppMutexLocker.h"
#include "UtilApp/NamedLock.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

using Korvel::Util::AppMutexLocker;
using Korvel::Util::NamedLock;

namespace
{
// Asks another process whether it could take the lock file now.
bool AnotherProcessCanLock(const std::string& path)
{
    QProcess flock;
    flock.start(QStringLiteral("flock"), {"--nonblock", "--conflict-exit-code", "42", QString::fromStdString(path), "true"});
    flock.waitForFinished(10000);
    return flock.exitStatus() == QProcess::NormalExit && flock.exitCode() == 0;
}
}

TEST(AppMutexLockerTest, EmptyLockerLocksAndRepeatedNamesShareOneEntry)
{
    AppMutexLocker empty({});
    EXPECT_TRUE(empty.TryLockAppMutex());
    empty.UnlockAppMutex();

    AppMutexLocker repeated({"lumetra-b", "lumetra-a", "lumetra-b"});
    EXPECT_EQ(repeated.GetNames(), (std::vector<std::string>{"lumetra-a", "lumetra-b"}));
    repeated.Unlock("lumetra-a"); // nothing held: nothing happens
    repeated.Unlock("unknown");
}

TEST(AppMutexLockerTest, SecondLockerOfTheSameNameIsRefusedUntilTheFirstUnlocks)
{
    AppMutexLocker first({"lumetra-instance"});
    AppMutexLocker second({"lumetra-instance"});

    ASSERT_TRUE(first.TryLockAppMutex());
    EXPECT_TRUE(first.TryLockAppMutex()); // already held: stays held
    EXPECT_FALSE(second.TryLockAppMutex());
    EXPECT_FALSE(second.IsHeld("lumetra-instance"));

    first.UnlockAppMutex();
    EXPECT_TRUE(second.TryLockAppMutex());
}

TEST(AppMutexLockerTest, RefusedLockerHoldsNothing)
{
    AppMutexLocker holder({"lumetra-z"});
    ASSERT_TRUE(holder.TryLockAppMutex());
    AppMutexLocker both({"lumetra-y", "lumetra-z"});

    EXPECT_FALSE(both.TryLockAppMutex());
    EXPECT_FALSE(both.IsHeld("lumetra-y"));
    AppMutexLocker other({"lumetra-y"});
    EXPECT_TRUE(other.TryLockAppMutex());
}

TEST(AppMutexLockerTest, AnotherProcessSeesTheLockWhileItIsHeld)
{
    if (QStandardPaths::findExecutable("flock").isEmpty())
        GTEST_SKIP() << "no flock program";
    const std::string path = NamedLock::PathOf("lumetra-process");
    {
        AppMutexLocker locker({"lumetra-process"});
        ASSERT_TRUE(locker.TryLockAppMutex());
        EXPECT_FALSE(AnotherProcessCanLock(path));
    }
    EXPECT_TRUE(AnotherProcessCanLock(path));
}

TEST(NamedLockTest, LivesInTheRuntimeFolderElseTheCacheFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-folder", 1);
    EXPECT_EQ(NamedLock::DefaultFolder(), std::string(std::getenv("XDG_CACHE_HOME")) + "/korvel");
    auto lock = NamedLock::TryAcquire("lumetra/../x");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->GetPath(), std::string(std::getenv("XDG_CACHE_HOME")) + "/korvel/korvel-lumetra_.._x.lock");

    setenv("XDG_RUNTIME_DIR", std::getenv("XDG_CACHE_HOME"), 1);
    EXPECT_EQ(NamedLock::DefaultFolder(), std::getenv("XDG_CACHE_HOME"));
    if (saved.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}
