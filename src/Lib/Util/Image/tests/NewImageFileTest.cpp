/*
 * Saves small pictures into temporary folders and checks which name each one gets, that whatever
 * already holds a name is left alone, and that a failure throws with its reason and leaves no
 * file. The order of the saves matters, since each one occupies a name that the next has to skip.
 */
#include "UtilImage/NewImageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using Korvel::Rv::ImageFiles::NewImageFileError;
using Korvel::Rv::ImageFiles::WriteImageAsNewFile;

QImage Red()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// The marker keeps a file that cannot be opened from passing for an empty one.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder nobody may create files in, the super-user included.
QString UnwritableFolder(const QTemporaryDir& scratch)
{
    // Permission bits do not stop the super-user, so a locked folder would accept the file; /sys
    // refuses new files even then.
    if (geteuid() == 0)
        return QStringLiteral("/sys");
    const QString folder = scratch.filePath("locked");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return folder;
}
}

// Taken names are skipped and left as they were, whatever occupies them: a file, a folder, or a
// link that points elsewhere (it is not followed).
TEST(NewImageFile, TakenNamesAreSkippedAndNeverWrittenThrough)
{
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    QFile outside(scratch.filePath("outside.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("keep me");
    outside.close();
    // Numbers 2 and 3 are now occupied by a link and a folder, while the plain name is still free.
    ASSERT_TRUE(QFile::link(outside.fileName(), dir.filePath("Shot 2.png")));
    ASSERT_TRUE(dir.mkdir("Shot 3.png"));

    EXPECT_EQ(WriteImageAsNewFile(Red(), scratch.path(), "Shot", "png", -1), dir.filePath("Shot.png"));
    // The plain name was taken by the save before, so the search passes 2 and 3 and ends at 4.
    EXPECT_EQ(WriteImageAsNewFile(Red(), scratch.path(), "Shot", "png", -1), dir.filePath("Shot 4.png"));
    // The slash is dropped, which gives "Shot" again; with 1 to 4 taken the result is 5.
    EXPECT_EQ(WriteImageAsNewFile(Red(), scratch.path(), "Sh/ot", "png", -1), dir.filePath("Shot 5.png"));

    EXPECT_EQ(Read(outside.fileName()), QByteArray("keep me"));
    const QImage written(dir.filePath("Shot 4.png"));
    ASSERT_FALSE(written.isNull());
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(written.pixel(3, 3), QColor(Qt::red).rgb());
}

TEST(NewImageFile, FailuresThrowWithTheirReasonAndLeaveNoFile)
{
    QTemporaryDir scratch;
    struct Case
    {
        const char* name;
        QImage image;
        QString folder;
        const char* reason;
    };
    // The first two cases fail when the file is created, the last two already while encoding.
    const Case cases[] = {
        {"unwritable folder", Red(), UnwritableFolder(scratch), "Cannot create"},
        {"missing folder", Red(), scratch.filePath("gone"), "Cannot create"},
        {"no picture", QImage(), scratch.path(), "no picture"},
        {"unknown format", Red(), scratch.path(), "cannot be encoded"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            // Only the last case asks for a format without an encoder; the others use PNG.
            WriteImageAsNewFile(c.image, c.folder, "Shot", c.name == std::string("unknown format") ? "nope" : "png", -1);
            ADD_FAILURE() << "no exception";
        }
        catch (const NewImageFileError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_FALSE(QFile::exists(QDir(c.folder).filePath("Shot.png")));
    }
    // This also catches a leftover under another name, such as "Shot.nope". Listing only files
    // leaves out the "locked" folder.
    EXPECT_TRUE(QDir(scratch.path()).entryList(QDir::Files).isEmpty());
}
