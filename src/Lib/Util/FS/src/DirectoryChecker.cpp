#include "FS/DirectoryChecker.h"

#include "FileListing.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
struct DirectoryChecker::Impl
{
    Detail::WatchState state;
};

DirectoryChecker::DirectoryChecker()
    : m_impl(new Impl)
{
}

DirectoryChecker::~DirectoryChecker() = default;

bool DirectoryChecker::StartWatching(const QString& path, const QStringList& nameFilters,
                                     const std::function<bool(const QFileInfo&)>& filter, unsigned depth)
{
    Detail::WatchState& state = m_impl->state;
    if (!state.watchedPath.isEmpty())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": "
                  << ("Can't start watching " + path + ", already watch " + state.watchedPath).toStdString();
        return false;
    }
    state.nameFilters = nameFilters;
    state.filter = filter;
    state.depth = depth;
    for (const QFileInfo& file : Detail::ListFolder(path, nameFilters, depth))
    {
        if (Detail::Passes(filter, file))
            state.fileInfos.append(file);
    }
    state.watchedPath = path;
    emit PathChanged(path);
    emit WatchingStarted();
    return true;
}

void DirectoryChecker::StopWatching()
{
    Detail::WatchState& state = m_impl->state;
    if (state.watchedPath.isEmpty())
        return;
    state.watchedPath.clear();
    state.Clear();
    emit WatchingStopped();
}

QString DirectoryChecker::GetWatchedDirPath() const
{
    return m_impl->state.watchedPath;
}

QList<QFileInfo> DirectoryChecker::GetFileInfoList() const
{
    return m_impl->state.fileInfos;
}

void DirectoryChecker::CheckFolder()
{
    Detail::WatchState& state = m_impl->state;
    if (state.watchedPath.isEmpty())
        return;
    const QList<QFileInfo> before = state.fileInfos;
    Detail::HandleFolder(state, state.watchedPath, [this](const QFileInfo& file) { emit FileAdded(file); });
    for (const QFileInfo& file : before)
    {
        Detail::HandleFile(
            state, file.absoluteFilePath(), [this](const QFileInfo& changed) { emit FileChanged(changed); },
            [this](const QFileInfo& removed) { emit FileRemoved(removed); });
    }
}
}
