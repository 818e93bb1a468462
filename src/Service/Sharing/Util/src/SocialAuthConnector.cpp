/*
 * Wires a sign-in logic to its dialog in both directions: name, picture and login status go to the
 * dialog, log-in and log-out requests go back. All the work is done in the constructor, and Qt
 * drops the connections with the connector or the sender. Nothing is sent at construction, so the
 * dialog hears only of signals emitted later.
 */
#include "Korvel/Rv/Sharing/SocialAuthConnector.h"

#include <Korvel/Rv/Sharing/AbstractAuthDialog.h>
#include <Korvel/Rv/Sharing/AbstractAuthLogic.h>

#include <QPointer>

namespace Korvel::Rv::Service::Sharing
{
// Every connection has the connector as its context and the sender as its source, and reaches
// the other side only while that still lives.
SocialAuthConnector::SocialAuthConnector(AbstractAuthLogic& logic, AbstractAuthDialog& dialog, QObject* parent)
    : QObject(parent)
{
    const QPointer<AbstractAuthLogic> toLogic(&logic);
    const QPointer<AbstractAuthDialog> toDialog(&dialog);
    connect(&logic, &AbstractAuthLogic::UserNameUpdated, this, [toDialog](const QString& name) {
        if (toDialog)
            toDialog->SetUserName(name);
    });
    connect(&logic, &AbstractAuthLogic::UserPictureUpdated, this, [toDialog](const QPixmap& picture) {
        if (toDialog)
            toDialog->SetUserPicture(picture);
    });
    // The state in the signal is dropped; IsLoggedIn is asked on delivery and gives the plain yes
    // or no that the dialog takes.
    connect(&logic, &AbstractAuthLogic::UserStateUpdated, this, [toLogic, toDialog](AbstractAuthLogic::UserState) {
        if (toLogic && toDialog)
            toDialog->SetLoginStatus(toLogic->IsLoggedIn());
    });
    connect(&dialog, &AbstractAuthDialog::LogInRequested, this, [toLogic] {
        if (toLogic)
            toLogic->LogIn();
    });
    connect(&dialog, &AbstractAuthDialog::LogOutRequested, this, [toLogic] {
        if (toLogic)
            toLogic->LogOut();
    });
}

SocialAuthConnector::~SocialAuthConnector() = default;
}
