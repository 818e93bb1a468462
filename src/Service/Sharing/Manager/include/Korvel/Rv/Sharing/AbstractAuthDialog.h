#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Korvel::Rv::Service::Sharing
{
// The upload dialog of a target that has a login area.
class AbstractAuthDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    ~AbstractAuthDialog() override;

    virtual void SetUserName(const QString& name) = 0;
    virtual void SetUserPicture(const QPixmap& picture) = 0;
    virtual void SetLoginStatus(bool signedIn) = 0;

signals:
    void LogInRequested();
    void LogOutRequested();
};
}
