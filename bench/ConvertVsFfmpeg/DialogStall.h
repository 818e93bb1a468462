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
}
