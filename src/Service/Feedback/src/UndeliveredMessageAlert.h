#pragma once

#include <QString>

class QWidget;

namespace Korvel::Rv::Service::Feedback
{
// Tells the user that a message was not delivered and offers to copy its text to the clipboard,
// so that nothing the user wrote is lost. Modal; returns when the user has answered.
void ShowUndeliveredMessageAlert(const QString& message, QWidget* parent);
}
