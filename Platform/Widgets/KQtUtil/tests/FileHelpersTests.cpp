/*
 * Checks a set of independent helpers for file sizes, folder paths, free disk space, opening a
 * file's folder, input validators and value conversions. Most are pure calls compared with fixed
 * results. The disk space provider, the URL handler and the bus address are process-wide state;
 * the first two are put back within their test.
 */
#include "Korvel/Util/Conversions.h"
#include "Korvel/Util/ExploreFile.h"
#include "Korvel/Util/FileSize.h"
#include "Korvel/Util/PathUtils.h"
#include "Korvel/Util/Validators.h"

#include "Lumetra/Testing/TestEnvironment.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QValidator>

#include <gtest/gtest.h>

TEST(FormatFileSizeTest, PicksUnitsAndDecimals)
{
    using Korvel::Util::FormatFileSize;
    EXPECT_EQ("512 B", FormatFileSize(512, -1, 0, 1000));
    // With -1 decimals and unit 0 the function picks both itself: 12,345,678 / 1,000,000 gives
    // 12.3 MB, while plain bytes get no decimals.
    EXPECT_EQ("12.3 MB", FormatFileSize(12'345'678, -1, 0, 1000));
    EXPECT_EQ("1.0 KB", FormatFileSize(1024, -1, 0, 1024));
    // The last argument is the step between units, so 1000 is still below one step of 1024 and
    // stays in bytes.
    EXPECT_EQ("1000 B", FormatFileSize(1000, -1, 0, 1024));
    // A fixed unit is kept even when the number gets small: 12,345,678 bytes are 0.0123 GB, shown
    // with two decimals as 0.01.
    EXPECT_EQ("0.01 GB", FormatFileSize(12'345'678, 2, Korvel::Util::FileSizeGigabytes, 1000));
    EXPECT_EQ("2 TB", FormatFileSize(2'000'000'000'000, 0, 0, 1000));
}

TEST(IsThisPathValidTest, ExplainsEveryRefusal)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile file(root.filePath("plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case
    {
        QString path;
        bool valid;
        QString reason;
    };
    // The fourth path lies beneath a regular file, so no folder can ever be made there. The last
    // one is valid although none of its three levels exists yet.
    const Case cases[] = {
        {"", false, "The folder path is empty"},
        {"relative/folder", false, "The folder path is not absolute"},
        {root.filePath("plain.txt"), false, "The path names a file, not a folder"},
        {root.filePath("plain.txt/inside"), false, "The folder cannot be created"},
        {root.path(), true, ""},
        {root.filePath("not/yet/there"), true, ""},
    };
    for (const Case& c : cases)
    {
        QString reason;
        EXPECT_EQ(c.valid, Korvel::Util::IsThisPathValid(c.path, &reason)) << c.path.toStdString();
        EXPECT_EQ(c.reason, reason) << c.path.toStdString();
    }
    // Validation must leave no trace: neither the missing folders it accepted nor a probe file,
    // hidden ones included.
    EXPECT_FALSE(QDir(root.filePath("not")).exists());
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                QStringList{"plain.txt"});
}

TEST(GetAvailableDiskSpaceTest, ReadsTheVolumeOrTheInjectedProvider)
{
    const Korvel::ioPath home(Lumetra::Testing::TemporaryHome());
    EXPECT_GT(Korvel::Util::GetAvailableDiskSpace(home), 0);
    // A folder that does not exist yet still gets a figure, so space can be checked before the
    // folder is created.
    EXPECT_GT(Korvel::Util::GetAvailableDiskSpace(home / "missing" / "folder"), 0);

    Korvel::Util::SetAvailableDiskSpaceProvider([](const Korvel::ioPath&) { return std::int64_t(4096); });
    EXPECT_EQ(4096, Korvel::Util::GetAvailableDiskSpace(home));
    // Null brings back the real query. Without this, later callers in the process would keep
    // getting 4096.
    Korvel::Util::SetAvailableDiskSpaceProvider(nullptr);
    EXPECT_NE(4096, Korvel::Util::GetAvailableDiskSpace(home));
}

TEST(GetKorvelLibraryPathTest, LivesInTheVideosFolderOrHome)
{
    const QString path = Korvel::Util::GetKorvelLibraryPath("Lumetra");
    EXPECT_TRUE(path.endsWith("/Lumetra"));
    EXPECT_TRUE(path.startsWith(QDir::homePath()));
}

namespace
{
// The URL handler is called by slot name through the meta-object system, which is why this needs
// Q_OBJECT, a slot and the moc include at the end.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};
}

TEST(ExploreFileTest, OpensTheContainingFolderWhenNoFileManagerServiceAnswers)
{
    // Removes the session bus address so the call takes the folder-opening path. It stays unset
    // for the rest of the process.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir root;
    QFile file(root.filePath("clip.mkv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");

    EXPECT_FALSE(Korvel::Util::ExploreFile(Korvel::ioPath(root.filePath("missing.mkv").toStdString())));
    EXPECT_TRUE(recorder.urls.isEmpty());
    EXPECT_TRUE(Korvel::Util::ExploreFile(Korvel::ioPath(file.fileName().toStdString())));
    // Unregistered before the ASSERT below, which may return early and destroy the recorder while
    // it is still the handler.
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_EQ(1, recorder.urls.size());
    // The folder's URL is opened, not that of the clip, which would start a player instead.
    EXPECT_EQ(QUrl::fromLocalFile(root.path()), recorder.urls.front());
}

TEST(ValidatorsTest, FileNamesRefuseReservedCharacters)
{
    std::unique_ptr<QValidator> validator(Korvel::Util::GetFilenameValidator(nullptr));
    // The last entry holds a tab, so control characters are refused along with the reserved
    // punctuation.
    for (QString bad : QStringList{"a:b", "a/b", "a\\b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", QString("a\tb")})
    {
        int position = 0;
        EXPECT_EQ(QValidator::Invalid, validator->validate(bad, position)) << bad.toStdString();
    }
    QString good = "Recording 2024-05-01 (1).mkv";
    int position = 0;
    EXPECT_EQ(QValidator::Acceptable, validator->validate(good, position));

    std::unique_ptr<QValidator> email(Korvel::Util::GetEmailValidator(nullptr));
    QString address = "user.name@example.org";
    EXPECT_EQ(QValidator::Acceptable, email->validate(address, position));
    QString broken = "user@@example";
    // Invalid is stronger than Intermediate: a line edit with this validator would not let the
    // second @ be typed.
    EXPECT_EQ(QValidator::Invalid, email->validate(broken, position));
}

TEST(ConversionsTest, ColoursAndDigests)
{
    // Alpha comes last: 255, 128, 0, 64 become FF, 80, 00, 40. Qt's own eight-digit form puts
    // alpha first, so the two are not interchangeable.
    EXPECT_EQ("#FF800040", Korvel::Util::QColorRGBAToQString(QColor(255, 128, 0, 64)));
    EXPECT_EQ(QColor(255, 128, 0, 64), Korvel::Util::QColorRGBAFromQString("#FF800040"));
    // QColor itself knows the name "red", but this parser refuses it and returns an invalid
    // colour.
    EXPECT_FALSE(Korvel::Util::QColorRGBAFromQString("red").isValid());
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", Korvel::Util::SHA1("abc"));
    // 3600 + 120 + 3 seconds plus 4000 microseconds is 3,723,004,000 microseconds, which reads as
    // 01:02:03.004.
    const Korvel::avTime time{std::chrono::microseconds((3600LL + 2 * 60 + 3) * 1'000'000 + 4000)};
    EXPECT_EQ(QTime(1, 2, 3, 4), Korvel::Util::AvTimeToQTime(time));
}

#include "FileHelpersTests.moc"
