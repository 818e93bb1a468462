/*
 * Checks that the factory hands out an empty undo storage in a folder closed to other users, and
 * that generated temporary names do not collide.
 */
#include <ScreenPainting/PhotoCoreFactory.h>

#include <Korvel/App/Application.h>
#include <Korvel/Core/TempFileName.h>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using Korvel::Rv::Service::ScreenPainting::PhotoCoreFactory;

TEST(ScreenPaintingPhotoCoreFactory, AFreshStorageInAPrivateFolderWithNothingToUndo)
{
    const QString folder =
        QDir(Korvel::App::Application::Instance()->GetApplicationTemporaryFilesDir()).filePath("ScreenPainting");
    // Removes leftovers, so the folder and permissions checked below come from this run.
    QDir(folder).removeRecursively();
    {
        auto storage = PhotoCoreFactory().CreatePhotoCoreUndo();
        ASSERT_TRUE(storage);
        EXPECT_FALSE(storage->IsUndoEnabled());
        EXPECT_FALSE(storage->IsRedoEnabled());
        EXPECT_FALSE(storage->IsSaved());
        const auto frame = storage->GetVideoInfo(Korvel::PhotoCore::NO_INDEX);
        EXPECT_EQ(frame.width, 1u);
        EXPECT_EQ(frame.height, 1u);

        ASSERT_TRUE(QFileInfo(folder).isDir());
        // Masked to the permission bits, this must be exactly 0700.
        EXPECT_EQ(std::filesystem::status(folder.toStdString()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
    // The storage is destroyed by now and must have taken its files along.
    EXPECT_TRUE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(ScreenPaintingPhotoCoreFactory, TemporaryNamesAreUniqueWithoutADotBeforeTheUniquePart)
{
    std::set<QString> bases;
    for (int i = 0; i < 200; ++i)
    {
        const QString path = QString::fromStdString(Korvel::Core::GenerateTempFileName().utf8string());
        EXPECT_FALSE(QFileInfo::exists(path));
        // baseName() ends at the first dot. Names like "a.b.1" and "a.b.2" would both give "a",
        // and the set would hold fewer than 200 entries.
        const QString base = QFileInfo(path).baseName();
        EXPECT_FALSE(base.contains('.'));
        EXPECT_FALSE(base.contains('/'));
        bases.insert(base);
    }
    EXPECT_EQ(bases.size(), 200u);
}
