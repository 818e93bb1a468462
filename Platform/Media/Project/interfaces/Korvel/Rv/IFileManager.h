#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/ioPath.h"

namespace Korvel::Rv
{
class IFileManagerObserver
{
public:
    virtual ~IFileManagerObserver() = default;
    virtual void OnFileExplored(const Korvel::ioPath& path) = 0;
    virtual void OnFileMovedToTrash(const Korvel::ioPath& path) = 0;
    virtual void OnFileRemoved(const Korvel::ioPath& path) = 0;
};

// The one way the modules show files in the file manager, trash or delete them, test them and
// create folders; observers hear of every success.
class IFileManager : public Korvel::Core::EventPublisher<IFileManagerObserver>
{
public:
    ~IFileManager() override = default;

    virtual bool ExploreFile(const Korvel::ioPath& path) = 0;
    virtual bool MoveToTrash(const Korvel::ioPath& path) = 0;
    virtual bool Remove(const Korvel::ioPath& path) = 0;
    virtual bool Exists(const Korvel::ioPath& path) = 0;
    virtual bool CreateDirectories(const Korvel::ioPath& path) = 0;
};
}
