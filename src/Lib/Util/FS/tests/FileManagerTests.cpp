/*
 * Tests FileManager and TemporaryHardLink on real files: what each call returns, what remains on
 * disk and which observers are told. The observers are strict mocks, so a callback without an
 * expectation fails the test, and silence after a failed operation is checked without further
 * code. The link tests delete the original name and look at what is still reachable.
 */
#include "FS/FileManager.h"
#include "FS/TemporaryHardLink.h"

#include "Korvel/Rv/InstanceRegistry.h"

#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using Korvel::Rv::FileManager;
using Korvel::Rv::IFileManager;
using Korvel::Rv::TemporaryHardLink;
using testing::InSequence;
using testing::StrictMock;

namespace
{
class MockObserver : public Korvel::Rv::IFileManagerObserver
{
public:
    MOCK_METHOD(void, OnFileExplored, (const Korvel::ioPath&), (override));
    MOCK_METHOD(void, OnFileMovedToTrash, (const Korvel::ioPath&), (override));
    MOCK_METHOD(void, OnFileRemoved, (const Korvel::ioPath&), (override));
};

QString Write(const QDir& folder, const QString& name, const QByteArray& bytes = "payload")
{
    QFile file(folder.filePath(name));
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

Korvel::ioPath PathOf(const QString& path)
{
    return Korvel::ioPath(path.toStdString());
}
}

class FileManagerTest : public testing::Test
{
protected:
    QTemporaryDir root;
    // Built from root, so it must be declared after it.
    QDir folder{root.path()};
    FileManager manager;
    StrictMock<MockObserver> first;
    StrictMock<MockObserver> second;
};

TEST_F(FileManagerTest, ObserversHearOfSuccessesInRegistrationOrderOnly)
{
    manager.RegisterEventHandler(&first);
    manager.RegisterEventHandler(&second);
    // Registering the same observer again must have no effect: each expectation below allows
    // exactly one call.
    manager.RegisterEventHandler(&first);
    const Korvel::ioPath file = PathOf(Write(folder, "clip.mkv"));
    {
        InSequence order;
        EXPECT_CALL(first, OnFileRemoved(file));
        EXPECT_CALL(second, OnFileRemoved(file));
    }
    EXPECT_TRUE(manager.Remove(file));
    EXPECT_FALSE(manager.Exists(file));
    // The file is gone, so this returns false. A second OnFileRemoved would exceed the
    // expectations already met and fail the test.
    EXPECT_FALSE(manager.Remove(file));

    manager.UnregisterEventHandler(&second);
    const Korvel::ioPath trashed = PathOf(Write(folder, "old.mkv"));
    // Only the first observer has an expectation, so a call to the unregistered second one would
    // fail the test.
    EXPECT_CALL(first, OnFileMovedToTrash(trashed));
    EXPECT_TRUE(manager.MoveToTrash(trashed));
    EXPECT_FALSE(trashed.exists());
    // Looks for the file in the trash folder under the home of the test environment.
    EXPECT_TRUE(QDir(QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/.local/share/Trash/files")
                    .exists("old.mkv"));
    EXPECT_FALSE(manager.MoveToTrash(trashed));
}

TEST_F(FileManagerTest, RemovingAFolderNeverFollowsLinksOutOfIt)
{
    QTemporaryDir outside;
    const QString kept = Write(QDir(outside.path()), "precious.txt");
    ASSERT_TRUE(folder.mkpath("tree/sub"));
    Write(QDir(folder.filePath("tree/sub")), "inner.txt");
    // On Unix QFile::link makes symbolic links. One leads to a folder outside and one to a file in
    // it; following either during the removal could delete "precious.txt".
    ASSERT_TRUE(QFile::link(outside.path(), folder.filePath("tree/link-to-folder")));
    ASSERT_TRUE(QFile::link(kept, folder.filePath("tree/sub/link-to-file")));

    EXPECT_TRUE(manager.Remove(PathOf(folder.filePath("tree"))));
    EXPECT_FALSE(folder.exists("tree"));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(FileManagerTest, CreatesFoldersAndEntersTheInstanceRegistry)
{
    EXPECT_TRUE(manager.CreateDirectories(PathOf(folder.filePath("a/b/c"))));
    EXPECT_TRUE(QDir(folder.filePath("a/b/c")).exists());

    Korvel::Rv::InstanceRegistry::Initialize();
    {
        // The inner scope ends this manager's life before the next check, which shows that its
        // destructor takes the entry out again.
        FileManager registered;
        EXPECT_EQ(static_cast<IFileManager*>(&registered),
                  Korvel::Rv::InstanceRegistry::Instance()->Find<IFileManager>());
    }
    EXPECT_EQ(nullptr, Korvel::Rv::InstanceRegistry::Instance()->Find<IFileManager>());
    Korvel::Rv::InstanceRegistry::Deinitialize();
}

TEST(TemporaryHardLinkTest, KeepsTheDataReachableAfterTheOriginalGoes)
{
    QTemporaryDir root;
    const QString original = Write(QDir(root.path()), "upload.mp4", "video bytes");
    // Declared outside the block, so that the name can still be checked once the link object is
    // gone.
    std::string linked;
    {
        TemporaryHardLink link(original.toStdString());
        linked = link.GetLinkedFilePath();
        ASSERT_FALSE(linked.empty());
        // The link belongs beside the original; the temporary folder is just the fallback.
        EXPECT_EQ(QFileInfo(original).absolutePath(), QFileInfo(QString::fromStdString(linked)).absolutePath());
        struct stat a{}, b{};
        ASSERT_EQ(0, ::stat(original.toUtf8().constData(), &a));
        ASSERT_EQ(0, ::stat(linked.c_str(), &b));
        // Equal inode numbers show a second name for the same data, which a copy would not have.
        EXPECT_EQ(a.st_ino, b.st_ino);
        EXPECT_EQ(original.toStdString(), link.GetExistFilePath());

        ASSERT_TRUE(QFile::remove(original));
        // While both names exist the original is preferred, as checked above; once it is deleted
        // the answer switches to the link.
        EXPECT_EQ(linked, link.GetExistFilePath());
        QFile file(QString::fromStdString(link.GetExistFilePath()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ("video bytes", file.readAll());
    }
    EXPECT_FALSE(TemporaryHardLink::exists(linked));
}

TEST(TemporaryHardLinkTest, ResetRemovesTheOldLinkAndEmptyPathsMakeNone)
{
    QTemporaryDir root;
    const QString first = Write(QDir(root.path()), "first.mp4");
    const QString second = Write(QDir(root.path()), "second.mp4");
    TemporaryHardLink link(first.toStdString());
    // Has to be a copy: the getter returns a reference to the member that Reset overwrites.
    const std::string firstLink = link.GetLinkedFilePath();
    link.Reset(second.toStdString());
    EXPECT_FALSE(TemporaryHardLink::exists(firstLink));
    EXPECT_TRUE(TemporaryHardLink::exists(link.GetLinkedFilePath()));
    EXPECT_EQ(second.toStdString(), link.GetOriginalFilePath());

    TemporaryHardLink empty("");
    EXPECT_EQ("", empty.GetLinkedFilePath());
    EXPECT_EQ("", empty.GetExistFilePath());
    // A missing original is not a regular file, so no link is attempted and the result is empty.
    EXPECT_EQ("", TemporaryHardLink::CreateLinkToFile(root.filePath("missing.mp4").toStdString()));
}
