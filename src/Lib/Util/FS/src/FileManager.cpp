/*
 * Carries out file operations on paths and, when exploring, trashing or removing one succeeds,
 * passes that path on to the registered observers. A failure returns false and notifies nobody.
 * Each manager offers itself as IFileManager to the instance registry from its constructor to its
 * destructor.
 */
#include "FS/FileManager.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Util/ExploreFile.h"

#include <QFile>
#include <QString>

#include <glog/logging.h>

#include <filesystem>
#include <system_error>

namespace Korvel::Rv
{
bool RemovePath(const Korvel::ioPath& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Looks at the name itself and not at what a link points to. A dangling link still counts as
    // existing, and a link to a folder takes the plain remove below, which deletes just the link.
    // A missing path returns false without a log line.
    const fs::file_status status = fs::symlink_status(path.std_path(), error);
    if (error || !fs::exists(status))
        return false;
    if (fs::is_directory(status))
    {
        // remove_all never follows symbolic links: a link inside the tree is removed as a
        // link and whatever it points at is left alone.
        const auto removed = fs::remove_all(path.std_path(), error);
        if (error)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << path.utf8string() << ": " << error.message();
        // On an error remove_all returns the largest value of its type, which is also above 0, so
        // the count alone would not show the failure.
        return !error && removed > 0;
    }
    const bool removed = fs::remove(path.std_path(), error);
    if (error)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << path.utf8string() << ": " << error.message();
    return removed && !error;
}

struct FileManager::Impl
{
    Korvel::Core::EventHandlerList<IFileManagerObserver, Korvel::Core::SyncExecutePolicy> observers;
};

FileManager::FileManager()
    : m_impl(new Impl)
{
    // Instance() may give null, in which case the manager works unregistered.
    if (auto* registry = Korvel::Rv::InstanceRegistry::Instance())
        registry->Register<IFileManager>(this);
}

FileManager::~FileManager()
{
    if (auto* registry = Korvel::Rv::InstanceRegistry::Instance())
        registry->Unregister<IFileManager>(this);
}

void FileManager::RegisterEventHandler(IFileManagerObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void FileManager::UnregisterEventHandler(IFileManagerObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

bool FileManager::ExploreFile(const Korvel::ioPath& path)
{
    if (!Korvel::Util::ExploreFile(path))
        return false;
    m_impl->observers.PerformAll(&IFileManagerObserver::OnFileExplored, path);
    return true;
}

bool FileManager::MoveToTrash(const Korvel::ioPath& path)
{
    QFile file(QString::fromStdString(path.utf8string()));
    if (!file.moveToTrash())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << path.utf8string() << ": " << file.errorString().toStdString();
        return false;
    }
    m_impl->observers.PerformAll(&IFileManagerObserver::OnFileMovedToTrash, path);
    return true;
}

bool FileManager::Remove(const Korvel::ioPath& path)
{
    if (!RemovePath(path))
        return false;
    // The path is already gone when observers hear of it; they can use it as a name but not read
    // it.
    m_impl->observers.PerformAll(&IFileManagerObserver::OnFileRemoved, path);
    return true;
}

bool FileManager::Exists(const Korvel::ioPath& path)
{
    return path.exists();
}

bool FileManager::CreateDirectories(const Korvel::ioPath& path)
{
    return Korvel::ioPath::create_directories(path);
}
}
