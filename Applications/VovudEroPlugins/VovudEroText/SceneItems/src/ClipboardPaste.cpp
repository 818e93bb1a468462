/*
 * Picks one plain string from the clipboard content, preferring text over HTML, and inserts it at
 * the cursor.
 */
#include <Korvel/VovudEro/VovudEroText/ClipboardPaste.h>

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace Korvel::VovudEro::VovudEroText
{
bool PastePlainText(QTextCursor& cursor, const QMimeData* clipboardContent)
{
    if (!clipboardContent)
        return false;
    QString text;
    if (clipboardContent->hasText())
        text = clipboardContent->text();
    else if (clipboardContent->hasHtml())
        text = QTextDocumentFragment::fromHtml(clipboardContent->html()).toPlainText();
    if (text.isEmpty())
        return false;
    // insertText first removes the cursor's selection, so pasting over selected text replaces it.
    cursor.insertText(text);
    return true;
}
}
