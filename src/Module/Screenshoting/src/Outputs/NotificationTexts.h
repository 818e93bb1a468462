#pragma once

#include <QString>

namespace Korvel::Rv::Module::Screenshoting
{
// The folder as a notification shows it: 25 characters or fewer whole, a longer one as its
// first 12 characters, "…" and its last 12.
QString FolderText(const QString& folder);
// The message of a still saved into `folder`.
QString SavedToFolderText(const QString& folder);
// The message of a still put on the clipboard, naming the paste shortcut in the system's form.
QString SavedToClipboardText();
// The message of a still that could not be taken.
QString NoStillText();
// The message of a still that could not be written into `folder`.
QString NotSavedText(const QString& folder);
}
