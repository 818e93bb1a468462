/*
 * Lays a button over the right end of a line edit that empties the text, shown while the edit has
 * the focus.
 */
#include <Korvel/VovudEro/PicKitUtil/ClearableLineEdit.h>

#include <QEvent>
#include <QToolButton>

namespace Korvel::VovudEro
{
ClearableLineEdit::ClearableLineEdit(QWidget* parent) : QLineEdit(parent)
{
    m_clearButton = new QToolButton(this);
    m_clearButton->setObjectName(QStringLiteral("clearBtn"));
    m_clearButton->hide();
    connect(m_clearButton.data(), &QToolButton::clicked, this, [this] { setText(QString()); });
}

bool ClearableLineEdit::event(QEvent* event)
{
    if (m_clearButton && event->type() == QEvent::FocusIn)
    {
        m_clearButton->show();
        // Placed anew at each focus gain, since the width may have changed since the last one.
        m_clearButton->move(width() - m_clearButton->width(), 0);
    }
    else if (m_clearButton && event->type() == QEvent::FocusOut)
        m_clearButton->hide();
    return QLineEdit::event(event);
}
}
