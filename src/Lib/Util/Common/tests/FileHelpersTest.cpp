#include "Common/Helpers.h"
#include "Korvel/Util/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Korvel::Rv;

namespace
{
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
}

TEST(GeneratePathWithFormat, FirstFreeNumberAfterStart)
{
    QTemporaryDir dir;
    const QString format = dir.path() + "/Recording %1.mp4";
    EXPECT_EQ(GeneratePathWithFormat(format, 0).utf8string(), (dir.path() + "/Recording 1.mp4").toStdString());
    Touch(dir.path() + "/Recording 1.mp4");
    Touch(dir.path() + "/Recording 2.mp4");
    EXPECT_EQ(GeneratePathWithFormat(format, 0).utf8string(), (dir.path() + "/Recording 3.mp4").toStdString());
}

TEST(GeneratePathWithFormat, FormatWithoutMarkerEnds)
{
    QTemporaryDir dir;
    const QString fixed = dir.path() + "/same.mp4";
    Touch(fixed);
    EXPECT_EQ(GeneratePathWithFormat(fixed, 0).utf8string(), fixed.toStdString());
}

TEST(RecursiveDeleteDirectory, MissingPathIsSuccessAndTreeIsRemoved)
{
    QTemporaryDir dir;
    EXPECT_TRUE(RecursiveDeleteDirectory(dir.path() + "/absent"));
    const QString root = dir.path() + "/tree";
    ASSERT_TRUE(QDir().mkpath(root + "/a/b"));
    Touch(root + "/a/b/file");
    Touch(root + "/.hidden");
    EXPECT_TRUE(RecursiveDeleteDirectory(root));
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(RecursiveDeleteDirectory, LinkToFolderIsRemovedWithoutEmptyingTheFolder)
{
    QTemporaryDir dir;
    const QString keep = dir.path() + "/keep";
    ASSERT_TRUE(QDir().mkpath(keep));
    Touch(keep + "/precious");
    const QString root = dir.path() + "/tree";
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QFile::link(keep, root + "/link"));
    EXPECT_TRUE(RecursiveDeleteDirectory(root));
    EXPECT_TRUE(QFileInfo::exists(keep + "/precious"));
}

TEST(GetDefaultPathForProjects, IsTheLibraryPathWithASeparator)
{
    const QString path = GetDefaultPathForProjects("Projects");
    EXPECT_EQ(path, Korvel::Util::GetKorvelLibraryPath("Projects") + QDir::separator());
    EXPECT_TRUE(path.endsWith("Projects" + QString(QDir::separator()))) << path.toStdString();
}

class SaveDialog : public testing::Test
{
protected:
    void TearDown() override { SetFileDialogRunner(nullptr); }
};

TEST_F(SaveDialog, AppendsExtensionOfChosenFilterWhenMissing)
{
    QTemporaryDir dir;
    QString selectedFilter;
    SetFileDialogRunner([&](QFileDialog& dialog) {
        selectedFilter = dialog.selectedNameFilter();
        dialog.selectFile(dir.path() + "/shot");
        return int(QDialog::Accepted);
    });
    std::function<bool()> validator;
    QString result = "unchanged";
    EXPECT_TRUE(GetFileNameForSave(nullptr, "Save", "PNG image (*.png);;JPG image (*.jpg)", QDir(dir.path()), "shot",
                                   ".jpg", validator, result));
    EXPECT_TRUE(selectedFilter.startsWith("JPG")) << selectedFilter.toStdString();
    EXPECT_EQ(result, dir.path() + "/shot.jpg");
}

TEST_F(SaveDialog, CancelLeavesResult)
{
    SetFileDialogRunner([](QFileDialog&) { return int(QDialog::Rejected); });
    std::function<bool()> validator;
    QString result = "unchanged";
    EXPECT_FALSE(GetFileNameForSave(nullptr, "Save", "PNG (*.png)", QDir::home(), "a", ".png", validator, result));
    EXPECT_EQ(result, QString("unchanged"));
}

TEST_F(SaveDialog, FolderChooserStoresChoiceOnlyWhenAccepted)
{
    QTemporaryDir dir;
    std::function<bool()> validator;
    QString path = "start";
    SetFileDialogRunner([](QFileDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(GetExisitingDirectory(nullptr, "Folder", validator, path));
    EXPECT_EQ(path, QString("start"));
    SetFileDialogRunner([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        dialog.selectFile(dir.path());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(GetExisitingDirectory(nullptr, "Folder", validator, path));
    EXPECT_EQ(QDir(path).canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST(DoesRectIntersectMenuBar, StripIsTwentyTwoRowsOfThePrimaryScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(DoesRectIntersectMenuBar(QRect(screen.left() + 10, screen.top() + 21, 50, 50)));
    EXPECT_FALSE(DoesRectIntersectMenuBar(QRect(screen.left() + 10, screen.top() + 22, 50, 50)));
}
