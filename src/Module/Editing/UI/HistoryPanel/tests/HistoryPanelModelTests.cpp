/*
 * Tests HistoryPanelModel on real files with chosen modification times: order, exclusion,
 * filtering, selection and previews. A test usually adds files, calls Open to start the watchers
 * and fill the model, then changes something and calls folders.Check to have it noticed. Signal
 * spies count what the model reports, so where a spy is created decides which signals it sees.
 */
#include "HistoryPanelTestSupport.h"

#include "Korvel/Rv/Module/Editing/HistoryPanelModel.h"

#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using namespace Korvel::Rv::Module::Editing;
using namespace HistoryPanelTesting;

namespace
{
// A null item becomes "<null>", so a wrong list shows up as a readable mismatch instead of a
// crash.
QStringList Names(const HistoryPanelItems& items)
{
    QStringList names;
    for (const auto& item : items)
        names << (item ? item->GetFileInfo().fileName() : QString("<null>"));
    return names;
}

class HistoryPanelModelTest : public ::testing::Test
{
protected:
    // Files added before this call belong to the initial list; those added later reach the model
    // through folders.Check.
    void Open()
    {
        folders.Start();
        model.CreateItems(folders.videoWatcher, folders.screenshotWatcher);
    }

    QStringList Listed() const { return Names(model.GetAllModelItems()); }

    // Shared, so that a second model can be built on the same exclusions. It is declared before
    // model, whose initialiser uses it.
    std::shared_ptr<ExcludedProjectsSettings> settings = std::make_shared<ExcludedProjectsSettings>();
    Folders folders;
    HistoryPanelModel model{settings};
};

TEST_F(HistoryPanelModelTest, NewestFirstTiesByNameAcrossBothFolders)
{
    folders.AddVideo("b.mp4", 1000);
    folders.AddVideo("a.mp4", 1000);
    folders.AddVideo("old.mp4", 500);
    folders.AddScreenshot("new.png", 2000);
    folders.AddScreenshot("B.png", 1000); // code-unit order: upper case first
    // Created before Open, because the initial list is announced during that call.
    QSignalSpy added(&model, &HistoryPanelModel::ItemsAdded);
    Open();
    // The times give 2000, then three files at 1000, then 500. Among the three, "B" (66) sorts
    // before "a" (97) and "b" (98), whichever folder each file is in.
    const QStringList expected{"new.png", "B.png", "a.mp4", "b.mp4", "old.mp4"};
    EXPECT_EQ(expected, Listed());
    // Both folders are expected to arrive together in one signal, already in their final order.
    ASSERT_EQ(1, added.size());
    EXPECT_EQ(expected, Names(added.first().first().value<HistoryPanelItems>()));
    EXPECT_EQ(folders.root.path() + "/shots/new.png", model.GetFirstItemPath());
}

TEST_F(HistoryPanelModelTest, EmptyFoldersReportCleared)
{
    QSignalSpy cleared(&model, &HistoryPanelModel::Cleared);
    Open();
    EXPECT_EQ(1, cleared.size());
    EXPECT_FALSE(model.HasAnyItems());
}

TEST_F(HistoryPanelModelTest, ExcludedFileStaysOutAcrossRestartsUntilItChanges)
{
    folders.AddVideo("keep.mp4", 1000);
    const QString excluded = folders.AddVideo("gone.mp4", 2000);
    Open();
    QSignalSpy removed(&model, &HistoryPanelModel::ItemRemoved);
    model.ExcludeItem(excluded);
    // value(0) yields an empty list when nothing was signalled, so the comparison fails without
    // reading out of range.
    EXPECT_EQ(QList<QVariant>{excluded}, removed.value(0));
    ASSERT_EQ(1, settings->excluded.size());

    {
        // A new model on the same settings plays the part of a restart. The file is unchanged, so
        // it must stay out and its exclusion must be kept.
        HistoryPanelModel restarted(settings);
        restarted.CreateItems(folders.videoWatcher, folders.screenshotWatcher);
        EXPECT_EQ(QStringList{"keep.mp4"}, Names(restarted.GetAllModelItems()));
        EXPECT_EQ(1, settings->excluded.size());
    }

    QSignalSpy added(&model, &HistoryPanelModel::ItemsAdded);
    // The new time is earlier than the original 2000, so the test also shows that any different
    // time ends the exclusion, not just a later one.
    SetModified(excluded, 1500);
    folders.Check();
    ASSERT_EQ(1, added.size());
    EXPECT_EQ((QStringList{"gone.mp4", "keep.mp4"}), Listed()) << "a changed file comes back first";
    EXPECT_TRUE(settings->excluded.isEmpty());
}

TEST_F(HistoryPanelModelTest, SecondCreateItemsIsRefused)
{
    folders.AddVideo("a.mp4", 1000);
    Open();
    model.CreateItems(folders.videoWatcher, folders.screenshotWatcher);
    // Created after both CreateItems calls, so it counts only what the next check causes. A second
    // connection to the watchers would show up as a second signal.
    QSignalSpy added(&model, &HistoryPanelModel::ItemsAdded);
    folders.AddVideo("b.mp4", 3000);
    folders.Check();
    EXPECT_EQ(1, added.size()) << "the watchers are connected once";
    EXPECT_EQ((QStringList{"a.mp4", "b.mp4"}), Listed());
}

TEST_F(HistoryPanelModelTest, FilterHidesAKindAndNewFilesOfIt)
{
    folders.AddVideo("v.mp4", 1000);
    folders.AddScreenshot("s.png", 2000);
    Open();
    QSignalSpy renewed(&model, &HistoryPanelModel::ItemsRenewed);
    QSignalSpy added(&model, &HistoryPanelModel::ItemsAdded);
    // The argument names the kinds to hide, so only the video is left.
    model.RenewAllItemListWithoutExcludedTypes({HistoryPanelItemType::Screenshot});
    EXPECT_EQ(QStringList{"v.mp4"}, Listed());
    ASSERT_EQ(1, renewed.size());

    folders.AddScreenshot("later.png", 3000);
    folders.Check();
    // A new file of a hidden kind still causes the signal, but with an empty list, so listeners
    // must accept one.
    ASSERT_EQ(1, added.size());
    EXPECT_TRUE(added.first().first().value<HistoryPanelItems>().isEmpty());

    // With nothing hidden, the screenshot that arrived under the filter appears as well, so the
    // model must have kept track of it.
    model.RenewAllItemListWithoutExcludedTypes({});
    EXPECT_EQ((QStringList{"later.png", "s.png", "v.mp4"}), Listed());
}

TEST_F(HistoryPanelModelTest, RebuildKeepsTheSelectedPathOrAsksForTheNewest)
{
    const QString old = folders.AddVideo("old.mp4", 1000);
    folders.AddScreenshot("new.png", 2000);
    Open();
    model.SelectItem(old);
    QSignalSpy selectRequested(&model, &HistoryPanelModel::ItemSelectRequested);
    // The selected video survives this filter, so the rebuild asks for the same path again and the
    // selection stays.
    model.RenewAllItemListWithoutExcludedTypes({HistoryPanelItemType::Screenshot});
    EXPECT_EQ(old, selectRequested.value(0).value(0).toString());
    EXPECT_EQ(old, model.GetSelectedItemPath());

    // Now the selected video is hidden, and the model asks for the newest remaining file. It only
    // asks: nothing here answers with SelectItem, so no item counts as selected.
    model.RenewAllItemListWithoutExcludedTypes({HistoryPanelItemType::Video});
    EXPECT_EQ(folders.root.path() + "/shots/new.png", selectRequested.value(1).value(0).toString());
    EXPECT_FALSE(model.IsAnyItemSelected());
}

// Which file is asked for after the selected one is removed.
struct RemovalCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QStringList files; // newest first
    // Index into files of the entry that is selected and then removed.
    int removed;
    QString expectedRequest; // empty: none
    bool cleared;
};

class HistoryPanelModelRemoval : public HistoryPanelModelTest, public ::testing::WithParamInterface<RemovalCase>
{
};

TEST_P(HistoryPanelModelRemoval, SelectsTheFollowingEntry)
{
    const RemovalCase& c = GetParam();
    QStringList paths;
    // Falling times (5000, 4999, 4998) make the model's newest-first order equal to the order in
    // files.
    for (int i = 0; i < c.files.size(); ++i)
        paths << folders.AddVideo(c.files[i], 5000 - i);
    Open();
    model.SelectItem(paths[c.removed]);
    QSignalSpy removed(&model, &HistoryPanelModel::ItemRemoved);
    QSignalSpy cleared(&model, &HistoryPanelModel::Cleared);
    QSignalSpy selectRequested(&model, &HistoryPanelModel::ItemSelectRequested);
    model.RemoveItem(paths[c.removed]);
    EXPECT_EQ(1, removed.size());
    EXPECT_EQ(c.cleared ? 1 : 0, cleared.size());
    // first() must not be called on an empty list, so a missing request is turned into an empty
    // string.
    const QString request = selectRequested.isEmpty() ? QString() : selectRequested.first().first().toString();
    // Only file names are compared, because the folder part is known only at run time.
    EXPECT_EQ(c.expectedRequest, request.isEmpty() ? QString() : QFileInfo(request).fileName());
    if (c.cleared)
    {
        EXPECT_FALSE(model.IsAnyItemSelected());
    }
}

// Removing index 0 or 1 of three asks for the entry that moves into its place. Index 2 has no
// follower, so the request falls back to "b.mp4". Removing the only file gives Cleared and no
// request.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryPanelModelRemoval,
                         ::testing::Values(RemovalCase{"first", {"a.mp4", "b.mp4", "c.mp4"}, 0, "b.mp4", false},
                                           RemovalCase{"middle", {"a.mp4", "b.mp4", "c.mp4"}, 1, "c.mp4", false},
                                           RemovalCase{"last", {"a.mp4", "b.mp4", "c.mp4"}, 2, "b.mp4", false},
                                           RemovalCase{"only", {"a.mp4"}, 0, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryPanelModelTest, CreateItemPutsFirstOnceAndSkipsExcludedFiles)
{
    folders.AddVideo("a.mp4", 1000);
    const QString excluded = folders.AddVideo("x.mp4", 500);
    Open();
    model.ExcludeItem(excluded);
    QSignalSpy added(&model, &HistoryPanelModel::ItemsAdded);
    // Its time of 100 is older than that of "a.mp4", yet it is expected first: an item made
    // through CreateItem goes to the front whatever its date.
    const QString opened = folders.AddScreenshot("opened.png", 100);
    model.CreateItem(opened, HistoryPanelItemType::Screenshot);
    model.CreateItem(opened, HistoryPanelItemType::Screenshot);
    model.CreateItem(excluded, HistoryPanelItemType::Video);
    // Three calls give two signals, and the last of them carries an empty list, so neither the
    // repeated nor the excluded path adds an entry.
    ASSERT_EQ(2, added.size());
    EXPECT_TRUE(added.last().first().value<HistoryPanelItems>().isEmpty());
    EXPECT_EQ(opened, model.GetFirstItemPath());
}

TEST_F(HistoryPanelModelTest, PreviewsGiveDurationsAndFormatsOncePerPendingRequest)
{
    const std::string recording = MediaFixtures::RedThenBlue();
    // Without a recording the rest would prove nothing, so the test stops here.
    ASSERT_FALSE(recording.empty());
    const QString video = folders.AddVideo("clip.mp4", 1000, QString::fromStdString(recording));
    const QString shot = folders.AddScreenshot("shot.png", 900);
    Open();
    const auto videoItem = model.GetModelItemByFilePath(video);
    const auto shotItem = model.GetModelItemByFilePath(shot);
    QSignalSpy videoPreviews(videoItem.data(), &HistoryPanelModelItem::PreviewChanged);
    QSignalSpy shotPreviews(shotItem.data(), &HistoryPanelModelItem::PreviewChanged);
    // Asked twice while the first request is still pending; the model must merge the two.
    model.LoadItemPreview(video);
    model.LoadItemPreview(video);
    model.LoadItemPreview(shot);
    // Waits at most 200 x 50 ms, that is 10 seconds, and stops as soon as both previews have
    // arrived.
    for (int i = 0; i < 200 && (videoPreviews.isEmpty() || shotPreviews.isEmpty()); ++i)
        QTest::qWait(50);
    // Leaves time for a second answer to turn up; without this pause a duplicate could arrive
    // unnoticed after the count.
    QTest::qWait(300);
    EXPECT_EQ(1, videoPreviews.size()) << "a pending path is asked for once";
    EXPECT_FALSE(videoItem->GetPreview().isNull());
    // Microseconds: about 2 seconds, with 0.2 seconds of tolerance.
    EXPECT_NEAR(2000000, videoItem->GetVideoDuration().time_since_epoch().count(), 200000);
    EXPECT_TRUE(videoItem->GetScreenshotDescription().isEmpty());
    EXPECT_EQ("PNG", shotItem->GetScreenshotDescription());
    EXPECT_EQ(0, shotItem->GetVideoDuration().time_since_epoch().count());

    // Answered: the next request goes out again (and the disk cache answers it at once).
    model.LoadItemPreview(video);
    // Checked without waiting, so this holds only if the signal is emitted inside LoadItemPreview.
    EXPECT_EQ(2, videoPreviews.size());
}

// Each picture a screenshot can be saved as gets a thumbnail of its own pixels.
TEST_F(HistoryPanelModelTest, PicturesOfEachFormatShowTheirPixels)
{
    // The upper-case suffix checks that a file is listed and decoded whatever the case of its
    // extension.
    const QStringList names{"shot.png", "shot.jpg", "SHOT.JPG", "shot.bmp"};
    QStringList paths;
    for (const QString& name : names)
        paths << folders.AddScreenshot(name, 900, Qt::red, {1920, 1080});
    Open();
    // QSignalSpy is a QObject and cannot be copied, so the map holds pointers.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (const QString& path : paths)
    {
        const auto item = model.GetModelItemByFilePath(path);
        ASSERT_TRUE(item) << path.toStdString() << " is listed";
        // The spy is in place before the request, so even an immediate answer is counted.
        spies[path] = std::make_unique<QSignalSpy>(item.data(), &HistoryPanelModelItem::PreviewChanged);
        model.LoadItemPreview(path);
    }
    for (const QString& path : paths)
    {
        QSignalSpy& spy = *spies[path];
        // The signal may already have come while an earlier path was being waited for. wait()
        // reacts only to a new one, so the spy is checked first.
        EXPECT_TRUE(!spy.isEmpty() || spy.wait(10000)) << path.toStdString();
        const QImage preview = model.GetModelItemByFilePath(path)->GetPreview().toImage();
        ASSERT_FALSE(preview.isNull()) << path.toStdString();
        // The centre is well away from the edges, where scaling could blend in other colours.
        const QColor centre = preview.pixelColor(preview.width() / 2, preview.height() / 2);
        // Limits instead of exact values, because JPEG is lossy and may shift pure red a little.
        EXPECT_GT(centre.red(), 200) << path.toStdString();
        EXPECT_LT(centre.green(), 60) << path.toStdString();
        EXPECT_EQ(255, centre.alpha()) << path.toStdString();
    }
}
}
