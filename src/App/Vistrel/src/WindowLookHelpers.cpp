#include "WindowLookHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace Korvel::Rv
{
DefaultWindowTitle::DefaultWindowTitle(QObject* application)
    : QObject(application)
{
    if (application)
        application->installEventFilter(this);
}

void DefaultWindowTitle::SetDefaultTitle(const QString& title)
{
    m_title = title;
}

bool DefaultWindowTitle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !m_title.isEmpty())
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->windowTitle().isEmpty())
            widget->setWindowTitle(m_title);
    }
    return QObject::eventFilter(watched, event);
}

StyledPalette::StyledPalette()
{
    setObjectName("StyledPalette");
}

void StyledPalette::ApplyToApplication()
{
    ensurePolished();
    QPalette colours = palette();
    if (m_linkColor.isValid())
    {
        colours.setColor(QPalette::Link, m_linkColor);
        colours.setColor(QPalette::LinkVisited, m_linkColor);
    }
    if (colours != QApplication::palette())
        QApplication::setPalette(colours);
}

QColor StyledPalette::LinkColor() const
{
    return m_linkColor;
}

void StyledPalette::SetLinkColor(const QColor& color)
{
    m_linkColor = color;
}
}
