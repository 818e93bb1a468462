#pragma once

// The record of one frame store's files in its swap folder, so that the files of a store whose
// process died (a crash, a kill) do not stay behind with pictures of the user's screen.
//
// A store keeps a journal file ".swap-<pid>-<n>.journal" in the folder for its whole life, with
// an exclusive advisory lock (flock) on it; the kernel drops that lock when the process ends in
// any way. Every file name the store may create is appended before the file is made. A journal
// that nobody holds locked belongs to a store that is gone without its clean end: Sweep deletes
// the files it lists (never those that a live journal lists) and then the journal. A clean end
// (Close) removes only the journal: the files left then are those a document names.

#include <Korvel/ioPath.h>

#include <string>

namespace Korvel::PhotoCore
{
class SwapJournal
{
public:
    // Sweeps the journals of dead stores in the folder, then starts this store's journal. A folder
    // where no journal can be made leaves the journal closed (logged); the store works without it.
    explicit SwapJournal(const ioPath& folder);
    ~SwapJournal();
    SwapJournal(const SwapJournal&) = delete;
    SwapJournal& operator=(const SwapJournal&) = delete;

    // Notes a file name before the file is made.
    void Record(const std::string& name);
    // Ends the journal of a store that ends cleanly: the journal file goes, the files stay.
    void Close();

    // Deletes the files of every journal in the folder that no live store holds, and those
    // journals. Returns the number of journals swept.
    static int Sweep(const ioPath& folder);
    static bool IsJournalName(const std::string& name);

private:
    bool Open(const ioPath& folder);

    std::string m_path;
    int m_fd = -1;
};
}
