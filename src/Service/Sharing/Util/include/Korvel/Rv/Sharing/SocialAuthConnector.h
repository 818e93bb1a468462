#pragma once

#include <QObject>

namespace Korvel::Rv::Service::Sharing
{
class AbstractAuthDialog;
class AbstractAuthLogic;

// Wires a sign-in logic to its dialog: the user's name, picture and state reach the dialog, and
// the dialog's sign-in and sign-out requests reach the logic. Owns neither; the connections end
// when either of them or the connector goes.
class SocialAuthConnector : public QObject
{
    Q_OBJECT
public:
    SocialAuthConnector(AbstractAuthLogic& logic, AbstractAuthDialog& dialog, QObject* parent = nullptr);
    ~SocialAuthConnector() override;
};
}
