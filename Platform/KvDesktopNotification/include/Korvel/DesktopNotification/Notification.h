#pragma once

#include "Korvel/DesktopNotification/INotification.h"

namespace Korvel::DesktopNotification::Notification
{
// A plain message: a title and a text, no accept button, a "Close" reject button; answering it
// does nothing. Derived notifications override Accept() or Reject() to act on the answer.
class Information : public INotification
{
public:
    Information(const QString& title, const QString& text);
    ~Information() override;

    QString GetTitle() const override;
    QString GetText() const override;
    QString GetAcceptText() const override;
    QString GetRejectText() const override;
    void Accept() override;
    void Reject() override;

private:
    QString m_title;
    QString m_text;
};
}
