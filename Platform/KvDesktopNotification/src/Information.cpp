/*
 * Holds copies of the title and text and gives neutral answers for derived notifications to
 * override.
 */
#include "Korvel/DesktopNotification/Notification.h"

#include <QObject>

namespace Korvel::DesktopNotification::Notification
{
Information::Information(const QString& title, const QString& text)
    : m_title(title)
    , m_text(text)
{
}

Information::~Information() = default;

QString Information::GetTitle() const
{
    return m_title;
}

QString Information::GetText() const
{
    return m_text;
}

QString Information::GetAcceptText() const
{
    // Empty, so the presenter adds no "accept" action to the request.
    return QString();
}

QString Information::GetRejectText() const
{
    return QObject::tr("Close");
}

void Information::Accept()
{
}

void Information::Reject()
{
}
}
