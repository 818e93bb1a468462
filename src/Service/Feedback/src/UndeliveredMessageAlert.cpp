/*
 * Shows the error box and, after it closes, copies the message if its copy button was pressed.
 */
#include "UndeliveredMessageAlert.h"

#include "Korvel/Util/AlertBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace Korvel::Rv::Service::Feedback
{
void ShowUndeliveredMessageAlert(const QString& message, QWidget* parent)
{
    // A free function has no tr(), so the translation context is named by hand.
    const char* context = "FeedbackService";
    Util::AlertBox alert(Util::AlertBox::Error, QString(),
                         QCoreApplication::translate(context, "Your message could not be sent. Please check your "
                                                              "Internet connection and try again later."),
                         QMessageBox::Close, parent);
    alert.setObjectName(QStringLiteral("FeedbackNotSentAlertBox"));
    alert.setTextFormat(Qt::PlainText);
    QPushButton* copy = alert.addButton(QCoreApplication::translate(context, "Copy message"), QMessageBox::ActionRole);
    alert.Exec();
    // Closing the box any other way leaves the clipboard as it was.
    if (alert.clickedButton() == copy)
        QApplication::clipboard()->setText(message);
}
}
