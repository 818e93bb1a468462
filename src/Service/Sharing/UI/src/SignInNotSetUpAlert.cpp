/*
 * Warns the user, in a box whose one button is Ok, that the online service has no client id or
 * address configured; parent becomes the parent of the box.
 */
#include "Korvel/Rv/Sharing/SignInNotSetUpAlert.h"

#include <Korvel/Util/AlertBox.h>

#include <QCoreApplication>

namespace Korvel::Rv::UI
{
void ShowSignInNotSetUp(QWidget* parent)
{
    auto* alert = new Korvel::Util::AlertBox(
        Korvel::Util::AlertBox::Warning, QString(),
        QCoreApplication::translate(
            "SignInNotSetUp",
            "Signing in is not set up in this copy of Lumetra: no client id (or no address) of this online "
            "service is configured, so the service cannot be asked.<br><br>Whoever installed Lumetra can set it; "
            "the README tells how, under \"Online services\"."),
        QMessageBox::Ok, parent);
    // The sign-in strip's test finds the box by this name.
    alert->setObjectName(QStringLiteral("signInNotSetUpAlert"));
    Korvel::Util::ExecAndDelete(alert);
}
}
