/*
 * Runs the peer program as a child process, ended by closing its standard input, and gathers its
 * output until an expected line appears.
 */
#include <Lumetra/Testing/ClipboardPeer.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Lumetra::Testing
{
namespace
{
constexpr int WAIT_MS = 10000;
}

ClipboardPeer::ClipboardPeer(const QStringList& arguments)
{
    m_process.start(QStringLiteral(LUMETRA_CLIPBOARD_PEER_PATH), arguments);
}

ClipboardPeer::~ClipboardPeer()
{
    m_process.closeWriteChannel();
    // A peer that has not quit by itself within 10 s is killed, then waited for again.
    if (!m_process.waitForFinished(WAIT_MS))
        m_process.kill();
    m_process.waitForFinished(WAIT_MS);
}

bool ClipboardPeer::WaitForLine(const QByteArray& line)
{
    QElapsedTimer timer;
    timer.start();
    const auto seen = [&] {
        // Output is kept across calls, since a line may arrive in pieces or before it is asked
        // for.
        m_output += m_process.readAllStandardOutput();
        return m_output.contains(line + "\n");
    };
    while (!seen() && m_process.state() != QProcess::NotRunning && timer.elapsed() < WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_process.waitForReadyRead(0);
    return seen();
}
}
