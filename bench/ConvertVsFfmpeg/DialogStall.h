#pragma once

#include <QString>

namespace ConvertBench
{
// Opens the export dialog on `recording` as the video page opens it the first time (the dialog,
// made ahead while the page was idle, is given the project and run), and, for comparison, a bare
// dialog; prints the longest time the
// GUI thread's event loop stood still in each, from the opening until the dialog has settled, and
// the ratio against the target. Needs a QApplication.
void ReportDialogStall(const QString& recording, double targetMilliseconds);

// Presses Save as soon as the export dialog's chooser has asked for the copy check of a recording
// not checked before (a copy of `recording`): the program's export (converter factory and engine,
// Velocopy allowed) is started from the event loop with the chooser's choice. Prints the longest
// time the GUI thread stood still from Save until the check has answered, against the target.
void ReportSaveStall(const QString& recording, double targetMilliseconds);
}
