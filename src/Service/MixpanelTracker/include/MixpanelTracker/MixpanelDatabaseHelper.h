#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QList>
#include <QPair>
#include <QString>

namespace Korvel::Rv::Service::MixpanelTracker
{
// The queue of track requests not yet accepted: the SQLite file at `path`, table EventURLs with
// one text column eventURL, at most MAX_ROWS rows (the oldest go first). The folders on the way
// to the file are made, each readable by the user only. Each helper has a database connection of
// its own, removed with it. A table of any other shape is dropped and made anew. Failures are
// silent: a store that cannot be opened holds nothing. One thread only.
class MixpanelDatabaseHelper
{
public:
    static constexpr int MAX_ROWS = 500;
    // A stored request: its row id and its address.
    using StoredEvent = QPair<qint64, QString>;

    explicit MixpanelDatabaseHelper(const QString& path);
    ~MixpanelDatabaseHelper();
    MixpanelDatabaseHelper(const MixpanelDatabaseHelper&) = delete;
    MixpanelDatabaseHelper& operator=(const MixpanelDatabaseHelper&) = delete;

    // Stores the address after dropping the oldest rows beyond MAX_ROWS - 1; the new row's id, or
    // -1 when it could not be stored.
    qint64 AddEventToDatabase(const QString& url);
    // Every stored request, oldest first.
    QList<StoredEvent> GetExistedEvents() const;
    QStringList GetExistedEventUrls() const;
    bool DeleteEvent(qint64 rowId);
    // Removes every row holding exactly this address.
    bool DeleteEventUrl(const QString& url);
    bool DeleteAllEvents();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
