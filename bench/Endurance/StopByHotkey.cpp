/*
 * Ends a recording through the keyboard and confirms it from the program's log. StopByHotkey waits
 * for two log messages in turn, and RecordedOnce counts starts afterwards; both explain a failure
 * through PrintFailure, which adds the log's tail.
 */
#include "StopByHotkey.h"

#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace Endurance
{
namespace
{
using Lumetra::Testing::ProgramUnderTest;

// The stop is taken at once; the limit leaves room for a loaded machine.
constexpr int STOP_TAKEN_MS = 30000;
constexpr const char* START_STOP_KEYS = "ctrl+shift+F10";
}

QString LogTail(const QString& log, int count)
{
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    // Empty lines are dropped before counting. The lower limit of 0 returns a shorter log whole.
    return lines.mid(qMax(0, lines.size() - count)).join('\n');
}

void PrintFailure(const ProgramUnderTest& program, const QString& why)
{
    std::fprintf(stderr, "bench_endurance: %s\nthe program's log ends with:\n%s\n", qPrintable(why),
                 qPrintable(LogTail(program.Log())));
}

bool StopByHotkey(const ProgramUnderTest& program, int editorTimeoutMs)
{
    // With --clearmodifiers, xdotool lifts modifier keys that are already held, so they do not
    // alter the combination.
    QProcess::execute("xdotool", {"key", "--clearmodifiers", START_STOP_KEYS});
    if (!program.WaitForLog("recording stops with", STOP_TAKEN_MS))
    {
        PrintFailure(program, QString("the recording did not stop within %1 s of the stop hotkey")
                                  .arg(STOP_TAKEN_MS / 1000));
        return false;
    }
    // Waited for separately, with the caller's own limit, so the message tells a stop not taken
    // from an editor that was slow to open.
    if (!program.WaitForLog("the editor is shown", editorTimeoutMs))
    {
        PrintFailure(program, QString("the recording stopped, but the editor did not show it within %1 s")
                                  .arg(editorTimeoutMs / 1000));
        return false;
    }
    return true;
}

bool RecordedOnce(const ProgramUnderTest& program)
{
    const int started = program.LogCount("recording started");
    // No start at all fails here too, not just a second one.
    if (started == 1)
        return true;
    PrintFailure(program, QString("%1 recordings were started instead of one").arg(started));
    return false;
}
}
