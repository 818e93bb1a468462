#pragma once

class QFileDialog;

namespace Korvel::Rv
{
// Runs a file dialog modally as every file dialog of the program runs: through the runner set
// with SetFileDialogRunner (Common/Helpers.h), else asking the modal responder (kind
// "FileDialog", the chosen path as text), else QDialog::exec. Returns the dialog's result.
// The dialog's parent may be destroyed while it runs: callers check their own objects after.
int RunFileDialog(QFileDialog& dialog);
}
