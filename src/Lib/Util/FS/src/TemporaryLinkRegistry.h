#pragma once

#include <mutex>
#include <set>
#include <string>

namespace Korvel::Rv
{
// Writes down which temporary hard links this process holds, so that the links of a process
// that died without removing them (a crash, a kill) can be found and removed by a later one.
//
// Each process keeps one record file in the folder, "<pid>.<random>.links", listing its links
// (paths separated by NUL bytes). It holds an exclusive lock on the record while it lives; the
// system drops the lock when the process ends in any way, so a record that can be locked
// belongs to a process that is gone. The record disappears when the process holds no link.
// Thread-safe.
class TemporaryLinkRegistry
{
public:
    explicit TemporaryLinkRegistry(std::string folder);
    ~TemporaryLinkRegistry();
    TemporaryLinkRegistry(const TemporaryLinkRegistry&) = delete;
    TemporaryLinkRegistry& operator=(const TemporaryLinkRegistry&) = delete;

    // The registry of the program: a folder under the user's data folder.
    static TemporaryLinkRegistry& Instance();

    void Add(const std::string& link);
    void Remove(const std::string& link);

    // Removes the links listed in the records of processes that are gone, and those records;
    // the records of running processes (this one too) are left alone. Answers how many links
    // were removed.
    int RemoveStaleLinks();

private:
    bool OpenRecord();
    void CloseRecord();
    void WriteRecord();

    const std::string m_folder;
    std::mutex m_mutex;
    std::multiset<std::string> m_links;
    std::string m_recordPath;
    int m_record = -1;
};
}
