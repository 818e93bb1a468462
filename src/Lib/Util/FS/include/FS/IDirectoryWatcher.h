#pragma once

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Korvel::Rv
{
// Keeps the sorted list of the files of a folder (and of its sub-folders down to a depth)
// that pass name filters and a predicate, and reports additions, changes and removals.
class IDirectoryWatcher : public QObject
{
    Q_OBJECT
public:
    ~IDirectoryWatcher() override;

    // False when already watching.
    virtual bool StartWatching(const QString& path, const QStringList& nameFilters,
                               const std::function<bool(const QFileInfo&)>& filter, unsigned depth) = 0;
    virtual void StopWatching() = 0;
    virtual QString GetWatchedDirPath() const = 0;
    virtual QList<QFileInfo> GetFileInfoList() const = 0;

signals:
    void WatchingStarted();
    void WatchingStopped();
    void FileAdded(const QFileInfo& file);
    void FileRemoved(const QFileInfo& file);
    void FileChanged(const QFileInfo& file);
    void PathChanged(const QString& path);
};
}
