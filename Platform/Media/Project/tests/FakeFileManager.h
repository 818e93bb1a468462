/*
 * Carries out deletions and folder creations on disk for the tests, and keeps the requested paths
 * so that a test can inspect them afterwards.
 */
#pragma once

#include "FS/IFileManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace Korvel::Rv::Testing
{
// A file manager over the real file system that records what it was asked and can be told to fail.
class FakeFileManager : public IFileManager
{
public:
    // Handlers are ignored, so no observer hears of any call.
    void RegisterEventHandler(IFileManagerObserver*) override {}
    void UnregisterEventHandler(IFileManagerObserver*) override {}

    bool ExploreFile(const Korvel::ioPath&) override { return true; }
    bool MoveToTrash(const Korvel::ioPath&) override { return false; }

    bool Remove(const Korvel::ioPath& path) override
    {
        // Recorded before failRemove is looked at, so refused requests are listed too.
        removed.push_back(path);
        if (failRemove)
            return false;
        std::error_code error;
        // Also false when nothing was at the path.
        return std::filesystem::remove(path.std_path(), error);
    }

    bool Exists(const Korvel::ioPath& path) override { return path.exists(); }

    bool CreateDirectories(const Korvel::ioPath& path) override
    {
        createdFolders.push_back(path);
        return !failCreateDirectories && path.create_directories();
    }

    bool failRemove = false;
    bool failCreateDirectories = false;
    std::vector<Korvel::ioPath> removed;
    std::vector<Korvel::ioPath> createdFolders;
};
}
