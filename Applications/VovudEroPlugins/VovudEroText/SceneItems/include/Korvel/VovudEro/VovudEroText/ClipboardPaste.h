#pragma once

// Paste into a text box: plain text only, taken from what the clipboard offers without changing
// the clipboard (what the user copied stays there for every other program).

class QMimeData;
class QTextCursor;

namespace Korvel::VovudEro::VovudEroText
{
// Inserts through the cursor the clipboard content's plain text: its text, or the plain text of
// its HTML when it offers no text; an image or nothing inserts nothing. Returns whether anything
// was inserted. Never writes the clipboard.
bool PastePlainText(QTextCursor& cursor, const QMimeData* clipboardContent);
}
