#pragma once

#include "FS/IDirectoryWatcher.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv
{
// Lets a QFileSystemWatcher report changes of the folder and of the listed files. GUI thread.
class DirectoryWatcher : public IDirectoryWatcher
{
    Q_OBJECT
public:
    DirectoryWatcher();
    ~DirectoryWatcher() override;

    bool StartWatching(const QString& path, const QStringList& nameFilters,
                       const std::function<bool(const QFileInfo&)>& filter, unsigned depth) override;
    void StopWatching() override;
    QString GetWatchedDirPath() const override;
    QList<QFileInfo> GetFileInfoList() const override;

private:
    void OnDirectoryChanged(const QString& path);
    void OnFileChanged(const QString& path);

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
