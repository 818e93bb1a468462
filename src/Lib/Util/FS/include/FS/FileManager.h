#pragma once

#include "FS/IFileManager.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv
{
// IFileManager over the desktop's file manager, the freedesktop trash and the file system.
// Each object enters itself in the instance registry (when one exists) while it lives.
// Observers are called synchronously, in registration order, after a successful operation.
class FileManager : public IFileManager
{
public:
    FileManager();
    ~FileManager() override;

    void RegisterEventHandler(IFileManagerObserver* observer) override;
    void UnregisterEventHandler(IFileManagerObserver* observer) override;

    bool ExploreFile(const Korvel::ioPath& path) override;
    // Moves the file or folder into the user's trash (QFile::moveToTrash).
    bool MoveToTrash(const Korvel::ioPath& path) override;
    // Deletes a file or symbolic link (the link, not its target), or a folder with its
    // contents without following symbolic links out of it.
    bool Remove(const Korvel::ioPath& path) override;
    bool Exists(const Korvel::ioPath& path) override;
    bool CreateDirectories(const Korvel::ioPath& path) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Deletes like FileManager::Remove, without observers.
bool RemovePath(const Korvel::ioPath& path);
}
