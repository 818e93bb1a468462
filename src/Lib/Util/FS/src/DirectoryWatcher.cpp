#include "FS/DirectoryWatcher.h"

#include "FileListing.h"

#include <QFileSystemWatcher>

#include <glog/logging.h>

namespace Korvel::Rv
{
struct DirectoryWatcher::Impl
{
    Detail::WatchState state;
    // Exists exactly while watching; a child of the watcher.
    QFileSystemWatcher* watcher = nullptr;
};

DirectoryWatcher::DirectoryWatcher()
    : m_impl(new Impl)
{
}

DirectoryWatcher::~DirectoryWatcher() = default;

bool DirectoryWatcher::StartWatching(const QString& path, const QStringList& nameFilters,
                                     const std::function<bool(const QFileInfo&)>& filter, unsigned depth)
{
    if (m_impl->watcher)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << ("Can't start watching " + path + ", already watch").toStdString();
        return false;
    }
    Detail::WatchState& state = m_impl->state;
    state.watchedPath = path;
    state.nameFilters = nameFilters;
    state.filter = filter;
    state.depth = depth;

    m_impl->watcher = new QFileSystemWatcher(QStringList{path}, this);
    connect(m_impl->watcher, &QFileSystemWatcher::fileChanged, this, &DirectoryWatcher::OnFileChanged);
    connect(m_impl->watcher, &QFileSystemWatcher::directoryChanged, this, &DirectoryWatcher::OnDirectoryChanged);

    for (const QFileInfo& file : Detail::ListFolder(path, nameFilters, depth))
    {
        if (!Detail::Passes(filter, file))
            continue;
        state.fileInfos.append(file);
        m_impl->watcher->addPath(file.absoluteFilePath());
    }
    emit WatchingStarted();
    return true;
}

void DirectoryWatcher::StopWatching()
{
    if (!m_impl->watcher)
        return;
    delete m_impl->watcher;
    m_impl->watcher = nullptr;
    m_impl->state.Clear();
    emit WatchingStopped();
}

QString DirectoryWatcher::GetWatchedDirPath() const
{
    return m_impl->state.watchedPath;
}

QList<QFileInfo> DirectoryWatcher::GetFileInfoList() const
{
    return m_impl->state.fileInfos;
}

void DirectoryWatcher::OnDirectoryChanged(const QString& path)
{
    if (!m_impl->watcher)
        return;
    Detail::HandleFolder(m_impl->state, path, [this](const QFileInfo& file) {
        m_impl->watcher->addPath(file.absoluteFilePath());
        emit FileAdded(file);
    });
}

void DirectoryWatcher::OnFileChanged(const QString& path)
{
    if (!m_impl->watcher)
        return;
    Detail::HandleFile(
        m_impl->state, path, [this](const QFileInfo& changed) { emit FileChanged(changed); },
        [this, &path](const QFileInfo& removed) {
            m_impl->watcher->removePath(path);
            emit FileRemoved(removed);
        });
}
}
