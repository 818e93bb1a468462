#include "MixpanelTracker/MixpanelDatabaseHelper.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace Korvel::Rv::Service::MixpanelTracker
{
namespace
{
const QFileDevice::Permissions USER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString NewConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("MixpanelDatabase-%1").arg(++counter);
}

// Makes every missing folder of the path, each for the user only.
void MakeFolders(const QString& folder)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    for (const QString& path : missing)
    {
        if (QDir().mkdir(path))
            QFile::setPermissions(path, USER_ONLY);
    }
}

bool IsValidTable(QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("select count(*) from pragma_table_info('EventURLs')")) && query.next() &&
        query.value(0).toInt() > 1)
        return false;
    if (!query.exec(QStringLiteral("pragma table_info(EventURLs)")) || !query.next())
        return false;
    // SQLite may report the declared type in capitals ("TEXT" for our own "text").
    return query.value(1).toString() == QLatin1String("eventURL") &&
           query.value(2).toString().compare(QLatin1String("text"), Qt::CaseInsensitive) == 0;
}
}

struct MixpanelDatabaseHelper::Impl
{
    QString connectionName = NewConnectionName();
    QSqlDatabase database;
};

MixpanelDatabaseHelper::MixpanelDatabaseHelper(const QString& path)
    : m_impl(new Impl)
{
    m_impl->database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_impl->connectionName);
    m_impl->database.setDatabaseName(path);
    MakeFolders(QFileInfo(path).absolutePath());
    if (!m_impl->database.open())
        return;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSqlQuery query(m_impl->database);
    if (!IsValidTable(m_impl->database))
        query.exec(QStringLiteral("drop table EventURLs"));
    query.exec(QStringLiteral("create table if not exists EventURLs (eventURL text not null)"));
}

MixpanelDatabaseHelper::~MixpanelDatabaseHelper()
{
    m_impl->database.close();
    m_impl->database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_impl->connectionName);
}

qint64 MixpanelDatabaseHelper::AddEventToDatabase(const QString& url)
{
    QSqlQuery query(m_impl->database);
    if (query.exec(QStringLiteral("select count(*) from EventURLs")) && query.next())
    {
        const qint64 count = query.value(0).toLongLong();
        if (count >= MAX_ROWS)
        {
            query.prepare(QStringLiteral(
                "delete from EventURLs where rowid in (select rowid from EventURLs order by rowid limit :excessTablePart)"));
            query.bindValue(QStringLiteral(":excessTablePart"), count - (MAX_ROWS - 1));
            query.exec();
        }
    }
    query.prepare(QStringLiteral("insert into EventURLs values (:eventUrl)"));
    query.bindValue(QStringLiteral(":eventUrl"), url);
    if (!query.exec())
        return -1;
    return query.lastInsertId().isValid() ? query.lastInsertId().toLongLong() : -1;
}

QList<MixpanelDatabaseHelper::StoredEvent> MixpanelDatabaseHelper::GetExistedEvents() const
{
    QList<StoredEvent> events;
    QSqlQuery query(m_impl->database);
    if (!query.exec(QStringLiteral("select rowid, eventURL from EventURLs order by rowid")))
        return events;
    while (query.next())
        events << StoredEvent(query.value(0).toLongLong(), query.value(1).toString());
    return events;
}

QStringList MixpanelDatabaseHelper::GetExistedEventUrls() const
{
    QStringList urls;
    for (const StoredEvent& event : GetExistedEvents())
        urls << event.second;
    return urls;
}

bool MixpanelDatabaseHelper::DeleteEvent(qint64 rowId)
{
    QSqlQuery query(m_impl->database);
    query.prepare(QStringLiteral("delete from EventURLs where rowid = :rowId"));
    query.bindValue(QStringLiteral(":rowId"), rowId);
    return query.exec();
}

bool MixpanelDatabaseHelper::DeleteEventUrl(const QString& url)
{
    QSqlQuery query(m_impl->database);
    query.prepare(QStringLiteral("delete from EventURLs where eventUrl = (:eventUrl)"));
    query.bindValue(QStringLiteral(":eventUrl"), url);
    return query.exec();
}

bool MixpanelDatabaseHelper::DeleteAllEvents()
{
    QSqlQuery query(m_impl->database);
    return query.exec(QStringLiteral("delete from EventURLs"));
}
}
