/*
 * Lets helper processes die while they hold a hard link, then checks that the cleanup run here
 * removes what they left, but neither the linked file nor a link held by a live object. The record
 * files in the user's data folder are counted during and after the lifetime of this process's own
 * link. The helpers must have ended before the cleanup runs, since a link of a running process
 * stays.
 */
#include "FS/TemporaryHardLink.h"

#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Korvel::Rv::TemporaryHardLink;

namespace
{
// The bytes are flushed when the QFile is destroyed on return, so a caller can link the file at
// once.
QString Write(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("recorded");
    return file.fileName();
}

// Runs a process that makes a link to `file` and is killed before it can remove it; answers
// the link's path.
QString LinkOfAKilledProcess(const QString& file)
{
    QProcess holder;
    holder.start(TEMPORARY_LINK_HOLDER, {file});
    EXPECT_TRUE(holder.waitForFinished(20000));
    // Qt reports CrashExit for a process ended by a signal; a helper that returned normally would
    // fail here.
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    return QString::fromUtf8(holder.readAllStandardOutput()).trimmed();
}

QStringList Records()
{
    const QDir records(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       "/Lumetra/temporary-links");
    // QDir::Hidden includes names that begin with a dot, which the count would otherwise miss.
    return records.entryList({"*.links", "*.new"}, QDir::Files | QDir::Hidden);
}
}

TEST(TemporaryHardLinkTest, LinksLeftByADeadProcessAreRemovedAndThoseOfLiveOnesStay)
{
    QTemporaryDir root;
    const QDir folder(root.path());
    const QString recording = Write(folder, "recording.mp4");
    const QString kept = Write(folder, "kept.mp4");

    const QString stale = LinkOfAKilledProcess(recording);
    ASSERT_TRUE(stale.startsWith(folder.filePath(".recording.mp4.link-"))) << stale.toStdString();
    ASSERT_TRUE(QFile::exists(stale)) << "the killed process could not remove its link";
    // A second dead process whose link the user already removed by hand.
    QFile::remove(LinkOfAKilledProcess(recording));

    {
        TemporaryHardLink own(kept.toStdString());
        ASSERT_FALSE(own.GetLinkedFilePath().empty());

        // Two helpers died, but the second one's link is already gone, so only one removal is
        // counted.
        EXPECT_EQ(TemporaryHardLink::RemoveStaleLinks(), 1);
        EXPECT_FALSE(QFile::exists(stale));
        EXPECT_TRUE(QFile::exists(recording)) << "the user's file stays";
        EXPECT_TRUE(QFile::exists(QString::fromStdString(own.GetLinkedFilePath())))
            << "the link of a running process stays";
        EXPECT_EQ(Records().size(), 1) << "only this process's record is left";
        EXPECT_EQ(TemporaryHardLink::RemoveStaleLinks(), 0);
    }
    EXPECT_TRUE(Records().isEmpty()) << "a process without links keeps no record";
}
