/*
 * Text edit that drops its selection when it loses the focus; the caret stays in place and the
 * base still handles the event.
 */
#include <Korvel/VovudEro/PicKitUtil/CustomSelectionTextEdit.h>

#include <QEvent>

namespace Korvel::VovudEro
{
CustomSelectionTextEdit::CustomSelectionTextEdit(QWidget* parent) : QTextEdit(parent)
{
}

bool CustomSelectionTextEdit::event(QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
    {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    return QTextEdit::event(event);
}
}
