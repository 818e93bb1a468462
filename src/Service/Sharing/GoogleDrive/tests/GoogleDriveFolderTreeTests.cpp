// The folder tree of the upload dialog filled by the program's Google Drive client from the fake
// drive over HTTP: the breadth-first walk, sorting, each folder once, stopping and restarting a
// walk, and listing answers that arrive after the worker is gone.

#include "GoogleDriveTestSupport.h"

#include <FolderWorker.h>

#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace
{
using namespace GoogleDriveTesting;
using Korvel::Rv::Service::Sharing::GoogleDrive::FolderWorker;
using Korvel::Rv::Service::Sharing::GoogleDrive::ROOT_FOLDER;
using Folder = FakeOnlineServices::DriveFolder;
using Korvel::Social::RequestResult;
using FolderInfo = Korvel::Social::Ability::Folder::FolderInfo;

constexpr int WAIT_MS = 10000;

// The drive client with two twists: `beforeListing` hears the parents of each listing before it
// is sent, and with `addShared` every successful listing also names the folder "shared", as a
// folder with several parents is listed under each of them.
class TwistedDrive : public GoogleDriveProtocol
{
public:
    using GoogleDriveProtocol::GoogleDriveProtocol;

    std::function<void(const QStringList& parents)> beforeListing;
    bool addShared = false;

    RequestId RequestFolders(const QMap<QString, QString>& equal, const QMap<QString, QStringList>& in,
                             FoldersCallback callback) override
    {
        if (beforeListing)
            beforeListing(in.value(FIELD_PARENT));
        const bool shared = addShared;
        return GoogleDriveProtocol::RequestFolders(
            equal, in, [callback, shared](RequestId id, RequestResult result, const QList<FolderInfo>& folders) {
                QList<FolderInfo> answer = folders;
                if (shared && result == RequestResult::Done)
                    answer << FolderInfo{"shared", "Shared"};
                callback(id, result, answer);
            });
    }
};

std::string Joined(const QStringList& texts)
{
    return texts.join(' ').toStdString();
}

QString IdOf(const QTreeWidgetItem* item)
{
    return item->data(1, Qt::UserRole + 1).toString();
}

class GoogleDriveFolderTree : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.SignIn());
        drive.AddFolders({{"b", "Beta", "root"},
                          {"a", "Alpha", "root"},
                          {"t", "Trashed", "root", true},
                          {"b2", "Zulu", "b"},
                          {"b1", "Mike", "b"},
                          {"b11", "Deep", "b1"}});
    }

    // Waits until the walk has asked `pages` listings and every answer has arrived.
    bool WaitForPages(int pages)
    {
        return QTest::qWaitFor([&] { return drive.Fake().FolderPages() >= pages; }, WAIT_MS)
               && (QTest::qWait(100), drive.Fake().FolderPages() == pages);
    }

    SignedInDrive<TwistedDrive> drive;
    QTreeWidget tree;
};

TEST_F(GoogleDriveFolderTree, TheWalkListsEveryFolderOnceSortedAndBreadthFirst)
{
    FolderWorker worker(&tree, drive.protocol);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(IdOf(tree.topLevelItem(0)), ROOT_FOLDER);
    EXPECT_EQ(drive.Fake().FolderPages(), 0) << "nothing is listed before Update";

    worker.Update();
    // One listing per folder: the root, alpha, Beta, Mike, Zulu, Deep.
    ASSERT_TRUE(WaitForPages(6));
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive[Alpha,Beta[Mike[Deep],Zulu]]");
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->isSelected());
    EXPECT_EQ(IdOf(root->child(1)->child(0)), "b1");
    // Breadth first: the root's children are listed before the grandchildren.
    QStringList parents;
    const QRegularExpression parentTerm("'([^']*)' in parents");
    for (const auto& request : drive.Fake().Server().Requests())
        if (request.path == "/drive/v3/files")
        {
            const QString query = request.query.queryItemValue("q", QUrl::FullyDecoded);
            EXPECT_TRUE(query.contains("trashed = false")) << query.toStdString();
            parents << parentTerm.match(query).captured(1);
        }
    EXPECT_EQ(Joined(parents), "root b a b2 b1 b11");

    // A second walk starts from an empty tree and ends the same.
    worker.Update();
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive");
    ASSERT_TRUE(WaitForPages(12));
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive[Alpha,Beta[Mike[Deep],Zulu]]");
}

TEST_F(GoogleDriveFolderTree, AFolderListedUnderSeveralParentsIsShownUnderTheFirstOnly)
{
    SignedInDrive<TwistedDrive> shared;
    shared.protocol->addShared = true;
    ASSERT_TRUE(shared.SignIn());
    shared.AddFolders({{"a", "Alpha", "root"}});
    FolderWorker worker(&tree, shared.protocol);
    worker.Update();
    // The root, Alpha and Shared are listed; Shared again under Alpha is skipped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shared.Fake().FolderPages() >= 3; }, WAIT_MS));
    QTest::qWait(100);
    EXPECT_EQ(shared.Fake().FolderPages(), 3);
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive[Alpha,Shared]");
}

TEST_F(GoogleDriveFolderTree, AnEmptyDriveOrAFailedListingKeepsWhatWasListed)
{
    SignedInDrive<> empty;
    ASSERT_TRUE(empty.SignIn());
    {
        QTreeWidget emptyTree;
        FolderWorker worker(&emptyTree, empty.protocol);
        worker.Update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return empty.Fake().FolderPages() == 1; }, WAIT_MS));
        QTest::qWait(100);
        EXPECT_EQ(TreeText(emptyTree).toStdString(), "Google Drive");
        EXPECT_TRUE(emptyTree.topLevelItem(0)->isExpanded());
        EXPECT_TRUE(emptyTree.topLevelItem(0)->isSelected());
    }

    // The listing of Beta (the second one) fails: the walk stops there.
    drive.protocol->beforeListing = [this](const QStringList& parents) {
        if (parents == QStringList{"b"})
            drive.Fake().Server().InjectFault("GET", "/drive/v3/files", Lumetra::Testing::Fault::WithStatus(500));
    };
    FolderWorker worker(&tree, drive.protocol);
    worker.Update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.Fake().Server().Count("GET", "/drive/v3/files") == 2; }, WAIT_MS));
    QTest::qWait(300);
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive[Alpha,Beta]");
    EXPECT_EQ(drive.Fake().Server().Count("GET", "/drive/v3/files"), 2);
}

// The listing of Beta hangs on the server; the walk is stopped by Clear() or by signing out.
TEST_F(GoogleDriveFolderTree, StoppingALongWalkCancelsItAndTheLateAnswerIsIgnored)
{
    for (const bool signOut : {false, true})
    {
        drive.Fake().Server().ClearRequests();
        drive.protocol->beforeListing = [this](const QStringList& parents) {
            if (parents == QStringList{"b"})
                drive.Fake().Server().InjectFault("GET", "/drive/v3/files", Lumetra::Testing::Fault::Silent());
        };
        QTreeWidget walked;
        FolderWorker worker(&walked, drive.protocol);
        worker.Update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return drive.Fake().Server().Count("GET", "/drive/v3/files") == 2; }, WAIT_MS));
        QTest::qWait(100);
        if (signOut)
            drive.protocol->SignOut();
        else
        {
            worker.Clear();
            EXPECT_EQ(TreeText(walked).toStdString(), "Google Drive");
        }
        QTest::qWait(300);
        EXPECT_EQ(TreeText(walked).toStdString(), signOut ? "Google Drive[Alpha,Beta]" : "Google Drive");
        EXPECT_EQ(drive.Fake().Server().Count("GET", "/drive/v3/files"), 2) << "no listing follows a cancelled one";
        EXPECT_TRUE(walked.topLevelItem(0)->isSelected());
    }
}

TEST_F(GoogleDriveFolderTree, TwoWalksInARowEndAsOne)
{
    FolderWorker worker(&tree, drive.protocol);
    // The first walk's listing is cancelled; the second one fills the tree.
    worker.Update();
    worker.Update();
    QTest::qWait(500);
    EXPECT_EQ(TreeText(tree).toStdString(), "Google Drive[Alpha,Beta[Mike[Deep],Zulu]]");
}

// The listing waits on the server; the worker goes first. Its cancel answers Cancelled after the
// worker is gone, and a listing whose answer was already on its way answers Done: neither may
// touch the worker (run under valgrind to see a late answer reach freed memory).
TEST_F(GoogleDriveFolderTree, ListingAnswersAfterTheWorkerIsGoneTouchNothing)
{
    for (const bool cancelled : {true, false})
    {
        QTreeWidget anotherTree;
        drive.Fake().Server().InjectFault("GET", "/drive/v3/files", Lumetra::Testing::Fault::Delayed(200));
        const int before = drive.Fake().FolderPages();
        {
            FolderWorker worker(&anotherTree, drive.protocol);
            worker.Update();
            if (!cancelled)
            {
                // The answer is delivered while the worker's Clear has nothing left to cancel.
                ASSERT_TRUE(QTest::qWaitFor([&] { return drive.Fake().FolderPages() > before; }, WAIT_MS));
            }
        }
        QTest::qWait(400);
        EXPECT_EQ(TreeText(anotherTree).toStdString(), "Google Drive") << cancelled;
    }
}
}
