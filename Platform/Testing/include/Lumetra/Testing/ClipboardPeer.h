#pragma once

// A second X client for clipboard tests: a small program of its own that owns the CLIPBOARD with
// given formats, or reads one format from whoever owns it.
//   {"offer", "<mime>=<file>", ..., ["urls=<url>,<url>..."]}  owns the clipboard with those
//       formats, prints "ready" and serves until it is ended
//   {"read", "<mime>", "<file>"}  waits (10 s at most) for the format, writes its bytes to the
//       file, prints "done"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace Lumetra::Testing
{
class ClipboardPeer
{
public:
    explicit ClipboardPeer(const QStringList& arguments);
    // Closes the peer's input (an offering peer then quits) and waits for it to end.
    ~ClipboardPeer();
    ClipboardPeer(const ClipboardPeer&) = delete;
    ClipboardPeer& operator=(const ClipboardPeer&) = delete;

    // Waits for a line of the peer's output while this program keeps running its event loop (and
    // so keeps serving its own clipboard).
    bool WaitForLine(const QByteArray& line);

private:
    QProcess m_process;
    QByteArray m_output;
};
}
