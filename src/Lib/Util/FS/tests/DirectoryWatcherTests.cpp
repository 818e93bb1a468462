/*
 * Runs DirectoryChecker and DirectoryWatcher on real temporary folders and checks the signals they
 * emit along with the file list they hold. The checker tests call CheckFolder themselves and look
 * at the result at once, while the watcher test has to wait for signals on the event loop. Signals
 * bundles the spies and must exist before the call whose signals are counted.
 */
#include "FS/DirectoryChecker.h"
#include "FS/DirectoryWatcher.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Korvel::Rv::DirectoryChecker;
using Korvel::Rv::DirectoryWatcher;

namespace
{
// A failed ASSERT leaves just this helper; the calling test records the failure but runs on.
void Write(const QString& path, const QByteArray& bytes = "data")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void SetModified(const QString& path, const QDateTime& time)
{
    // ReadWrite keeps the content, where WriteOnly would truncate the file. The file has to be
    // open for setFileTime to work.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QStringList Names(const QList<QFileInfo>& files)
{
    QStringList names;
    for (const QFileInfo& file : files)
        names << file.fileName();
    return names;
}

struct Signals
{
    explicit Signals(Korvel::Rv::IDirectoryWatcher* watcher)
        : started(watcher, &Korvel::Rv::IDirectoryWatcher::WatchingStarted)
        , stopped(watcher, &Korvel::Rv::IDirectoryWatcher::WatchingStopped)
        , added(watcher, &Korvel::Rv::IDirectoryWatcher::FileAdded)
        , removed(watcher, &Korvel::Rv::IDirectoryWatcher::FileRemoved)
        , changed(watcher, &Korvel::Rv::IDirectoryWatcher::FileChanged)
        , path(watcher, &Korvel::Rv::IDirectoryWatcher::PathChanged)
    {
    }
    QSignalSpy started, stopped, added, removed, changed, path;
};
}

class DirectoryCheckerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Write(folder.filePath("b.mp4"));
        Write(folder.filePath("a.png"));
        Write(folder.filePath("d.mp4"));
    }

    QTemporaryDir folder;
    DirectoryChecker checker;
    // Declared after the checker, because the spies connect to it when they are constructed.
    Signals spy{&checker};
};

TEST_F(DirectoryCheckerTest, StartListsMatchingFilesWithoutAddingThem)
{
    // "a.png" fails the pattern, so two of the three files are listed. Files present at the start
    // do not count as added.
    ASSERT_TRUE(checker.StartWatching(folder.path(), {"*.mp4"}, nullptr, 0));
    EXPECT_EQ(QStringList({"b.mp4", "d.mp4"}), Names(checker.GetFileInfoList()));
    EXPECT_EQ(0, spy.added.count());
    EXPECT_EQ(1, spy.path.count());
    EXPECT_EQ(1, spy.started.count());

    // A second start is refused while watching; had it taken effect, "*" would have raised the
    // list to 3.
    EXPECT_FALSE(checker.StartWatching(folder.path(), {"*"}, nullptr, 0));
    EXPECT_EQ(2, checker.GetFileInfoList().size());
}

TEST_F(DirectoryCheckerTest, CheckFolderReportsAddedChangedAndRemovedFiles)
{
    const auto notHidden = [](const QFileInfo& file) { return !file.fileName().startsWith("x"); };
    ASSERT_TRUE(checker.StartWatching(folder.path(), {"*.mp4"}, notHidden, 0));
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    SetModified(folder.filePath("d.mp4"), base);
    // Restarting takes a new listing, so that the list holds the time just set for "d.mp4" and
    // later checks compare with a known value.
    checker.StopWatching();
    ASSERT_TRUE(checker.StartWatching(folder.path(), {"*.mp4"}, notHidden, 0));

    Write(folder.filePath("c.mp4"));
    // Passes the name pattern but not the filter, so just "c.mp4" is reported.
    Write(folder.filePath("x.mp4"));
    checker.CheckFolder();
    ASSERT_EQ(1, spy.added.count());
    EXPECT_EQ("c.mp4", spy.added.at(0).at(0).value<QFileInfo>().fileName());
    EXPECT_EQ(QStringList({"b.mp4", "c.mp4", "d.mp4"}), Names(checker.GetFileInfoList()));

    // Setting the same time again must not count as a change; the 60 seconds added below must.
    SetModified(folder.filePath("d.mp4"), base);
    checker.CheckFolder();
    EXPECT_EQ(0, spy.changed.count());
    SetModified(folder.filePath("d.mp4"), base.addSecs(60));
    checker.CheckFolder();
    EXPECT_EQ(1, spy.changed.count());

    ASSERT_TRUE(QFile::remove(folder.filePath("b.mp4")));
    checker.CheckFolder();
    ASSERT_EQ(1, spy.removed.count());
    EXPECT_EQ(QStringList({"c.mp4", "d.mp4"}), Names(checker.GetFileInfoList()));

    checker.StopWatching();
    EXPECT_EQ(QString(), checker.GetWatchedDirPath());
    EXPECT_TRUE(checker.GetFileInfoList().isEmpty());
}

TEST_F(DirectoryCheckerTest, DepthDecidesHowFarSubFoldersAreListed)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("one/two"));
    Write(folder.filePath("one/b.mp4"));
    Write(folder.filePath("one/two/deep.mp4"));

    // Depth 1 reaches "one" but not "one/two", so "deep.mp4" is not listed.
    ASSERT_TRUE(checker.StartWatching(folder.path(), {"*.mp4"}, nullptr, 1));
    const QList<QFileInfo> files = checker.GetFileInfoList();
    EXPECT_EQ(QStringList({"b.mp4", "b.mp4", "d.mp4"}), Names(files));
    // The sort does not fix the order of equal names, so the test asks only that the two entries
    // are different files.
    EXPECT_NE(files[0], files[1]);

    // Both files of the same name are found as themselves: nothing changes, nothing is added.
    checker.CheckFolder();
    EXPECT_EQ(0, spy.added.count());
    EXPECT_EQ(0, spy.changed.count());
    EXPECT_EQ(0, spy.removed.count());
}

TEST(DirectoryWatcherTest, ReportsFilesCreatedAndDeletedInAnEmptyFolder)
{
    QTemporaryDir folder;
    DirectoryWatcher watcher;
    Signals spy(&watcher);
    ASSERT_TRUE(watcher.StartWatching(folder.path(), {"*.mkv"}, nullptr, 0));
    EXPECT_EQ(1, spy.started.count());
    // Unlike the checker, the watcher emits no PathChanged when it starts.
    EXPECT_EQ(0, spy.path.count());

    Write(folder.filePath("clip.mkv"));
    // wait runs the event loop, which the watcher needs to notice the change. It returns as soon
    // as the signal arrives, or false after 5 seconds.
    ASSERT_TRUE(spy.added.wait(5000));
    EXPECT_EQ("clip.mkv", spy.added.at(0).at(0).value<QFileInfo>().fileName());
    EXPECT_EQ(1, watcher.GetFileInfoList().size());

    ASSERT_TRUE(QFile::remove(folder.filePath("clip.mkv")));
    ASSERT_TRUE(spy.removed.wait(5000));
    EXPECT_EQ("clip.mkv", spy.removed.at(0).at(0).value<QFileInfo>().fileName());
    EXPECT_TRUE(watcher.GetFileInfoList().isEmpty());

    EXPECT_FALSE(watcher.StartWatching(folder.path(), {"*"}, nullptr, 0));
    watcher.StopWatching();
    EXPECT_EQ(1, spy.stopped.count());
    // The watcher still answers the folder after it stops, whereas the checker answers an empty
    // path.
    EXPECT_EQ(folder.path(), watcher.GetWatchedDirPath());
}
