// The queue file: its size limit, tables of another shape, its own database connection and the
// folders made on the way to it.

#include "MixpanelTracker/MixpanelDatabaseHelper.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Service::MixpanelTracker::MixpanelDatabaseHelper;

QString NewPath(const QString& name)
{
    static int count = 0;
    return QString::fromStdString(Lumetra::Testing::TemporaryHome()) +
           QStringLiteral("/store-%1/a/b/Mixpanel/%2").arg(++count).arg(name);
}

// Runs statements on the file through a connection of the test's own.
void Prepare(const QString& path, const QStringList& statements)
{
    {
        MixpanelDatabaseHelper makeFolders(path);
    }
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "prepare");
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("prepare");
}

TEST(UsageTrackerQueue, HoldsAtMost500RowsDroppingTheOldest)
{
    MixpanelDatabaseHelper store(NewPath("limit.db"));
    for (int i = 1; i <= 500; ++i)
        ASSERT_GE(store.AddEventToDatabase(QString::number(i)), 0);
    EXPECT_EQ(store.GetExistedEventUrls().size(), 500);
    EXPECT_EQ(store.GetExistedEventUrls().first(), "1");
    store.AddEventToDatabase("501");
    const QStringList urls = store.GetExistedEventUrls();
    EXPECT_EQ(urls.size(), 500);
    EXPECT_EQ(urls.first(), "2");
    EXPECT_EQ(urls.last(), "501");

    store.AddEventToDatabase("2");
    EXPECT_TRUE(store.DeleteEventUrl("2"));
    EXPECT_FALSE(store.GetExistedEventUrls().contains("2")) << "every copy goes";
}

TEST(UsageTrackerQueue, ATableOfAnotherShapeIsMadeAnewAndTheRightOneKeepsItsRows)
{
    const struct
    {
        const char* name;
        QStringList statements;
        bool kept;
    } cases[] = {
        {"right shape", {"create table EventURLs (eventURL text not null)", "insert into EventURLs values ('u')"}, true},
        {"two columns", {"create table EventURLs (eventURL text, other text)", "insert into EventURLs values ('u', 'v')"}, false},
        {"other name", {"create table EventURLs (url text)", "insert into EventURLs values ('u')"}, false},
        {"other type", {"create table EventURLs (eventURL blob)", "insert into EventURLs values ('u')"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = NewPath("shape.db");
        Prepare(path, QStringList{"drop table EventURLs"} + c.statements);
        MixpanelDatabaseHelper store(path);
        EXPECT_EQ(store.GetExistedEventUrls(), c.kept ? QStringList{"u"} : QStringList());
        EXPECT_GE(store.AddEventToDatabase("new"), 0);
    }
}

// Two queues and the program's own default connection live side by side; each queue's
// connection goes with it.
TEST(UsageTrackerQueue, UsesAConnectionOfItsOwnAndRemovesIt)
{
    {
        QSqlDatabase defaultConnection = QSqlDatabase::addDatabase("QSQLITE");
        defaultConnection.setDatabaseName(":memory:");
        ASSERT_TRUE(defaultConnection.open());
        const QString path = NewPath("connections.db");
        {
            MixpanelDatabaseHelper first(path);
            MixpanelDatabaseHelper second(path);
            first.AddEventToDatabase("a");
            EXPECT_EQ(second.GetExistedEventUrls(), QStringList{"a"});
            EXPECT_EQ(QSqlDatabase::connectionNames().size(), 3);
        }
        EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{QSqlDatabase::defaultConnection});
        EXPECT_TRUE(QSqlDatabase::database().isOpen());
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

TEST(UsageTrackerQueue, MakesEveryMissingFolderForTheUserOnly)
{
    const QString path = NewPath("fresh.db");
    MixpanelDatabaseHelper store(path);
    EXPECT_GE(store.AddEventToDatabase("stored on a fresh profile"), 0);
    // Mixpanel, b, a and the store folder did not exist.
    QString folder = QFileInfo(path).absolutePath();
    for (int level = 0; level < 4; ++level)
    {
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << folder.toStdString() << " is open to others";
        folder = QFileInfo(folder).absolutePath();
    }
}
}
