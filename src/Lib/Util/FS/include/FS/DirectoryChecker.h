#pragma once

#include "FS/IDirectoryWatcher.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv
{
// Compares the folder with its list only when asked (CheckFolder). GUI thread.
class DirectoryChecker : public IDirectoryWatcher
{
    Q_OBJECT
public:
    DirectoryChecker();
    ~DirectoryChecker() override;

    bool StartWatching(const QString& path, const QStringList& nameFilters,
                       const std::function<bool(const QFileInfo&)>& filter, unsigned depth) override;
    void StopWatching() override;
    QString GetWatchedDirPath() const override;
    QList<QFileInfo> GetFileInfoList() const override;

    // New files give FileAdded, changed files FileChanged, vanished files FileRemoved.
    void CheckFolder();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
