#pragma once

#include <string>

namespace Korvel::Proc
{
// A recording whose process is killed ends where the kill found it: most often on a whole
// cluster, as the muxer hands the file each cluster in one write, but now and then inside the
// one being written (the kernel may end a write between pages for a fatal signal). While a muxer
// writes a file it keeps a record of it, locked for as long as its process lives, in the user's
// data folder ("Lumetra/unfinished-recordings"); a finished file loses its record.
//
// Cuts each file whose record belongs to a process that is gone back to the end of its last
// whole element, so that it plays to its end without complaint, and removes those records.
// Files of running processes are left alone. Answers how many files were cut.
int CutRecordingsLeftByEndedProcesses();

// The record of one file being written, from construction to destruction. A record that cannot
// be made is logged and the file is written without one.
class UnfinishedRecording
{
public:
    explicit UnfinishedRecording(const std::string& path);
    ~UnfinishedRecording();
    UnfinishedRecording(const UnfinishedRecording&) = delete;
    UnfinishedRecording& operator=(const UnfinishedRecording&) = delete;

private:
    std::string m_recordPath;
    int m_record = -1;
};
}
