#pragma once

#include <QString>

namespace Lumetra::Testing
{
class ProgramUnderTest;
}

namespace Endurance
{
// The last `count` lines of a log, for a failure's message.
QString LogTail(const QString& log, int count = 40);

// Prints "bench_endurance: <why>" and the last lines of the program's log to the error stream.
void PrintFailure(const Lumetra::Testing::ProgramUnderTest& program, const QString& why);

// Stops the recording as a user does, by one press of the start/stop hotkey, and waits until the
// program has taken the stop and shown the editor on the finished file. The hotkey is pressed
// once only: in the editor the same keys start a new recording. False, after printing why with
// the log's last lines, when the stop was not taken within its limit or the editor did not come
// up within `editorTimeoutMs`.
bool StopByHotkey(const Lumetra::Testing::ProgramUnderTest& program, int editorTimeoutMs);

// False, after printing why, when the program has started more than the one recording.
bool RecordedOnce(const Lumetra::Testing::ProgramUnderTest& program);
}
