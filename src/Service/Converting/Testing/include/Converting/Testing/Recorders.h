#pragma once

// Stand-ins that note what the converting and sharing roads ask of the program: the sounds they
// play and the files they show in the file manager.

#include <FS/IFileManager.h>
#include <MM/ISimpleAudioPlayer.h>

#include <string>
#include <vector>

namespace ConvertingTesting
{
class RecordingPlayer : public Korvel::Rv::ISimpleAudioPlayer
{
public:
    void AsyncPlay(const Korvel::ioPath& path) override { played.push_back(path.utf8string()); }
    std::vector<std::string> played;
};

class RecordingFileManager : public Korvel::Rv::IFileManager
{
public:
    void RegisterEventHandler(Korvel::Rv::IFileManagerObserver*) override {}
    void UnregisterEventHandler(Korvel::Rv::IFileManagerObserver*) override {}
    bool ExploreFile(const Korvel::ioPath& path) override
    {
        explored.push_back(path.utf8string());
        return true;
    }
    bool MoveToTrash(const Korvel::ioPath&) override { return false; }
    bool Remove(const Korvel::ioPath&) override { return false; }
    bool Exists(const Korvel::ioPath& path) override { return path.exists(); }
    bool CreateDirectories(const Korvel::ioPath& path) override { return path.create_directories(); }
    std::vector<std::string> explored;
};
}
