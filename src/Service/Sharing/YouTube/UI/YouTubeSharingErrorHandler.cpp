#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingErrorHandler.h"

#include <Korvel/Util/WidgetStyle.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <glog/logging.h>

#include <set>

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
namespace
{
const char* ErrorText(YouTubeSharingErrorHandler::ErrorType type)
{
    switch (type)
    {
    case YouTubeSharingErrorHandler::ProfileInvalid:
        return QT_TRANSLATE_NOOP("YouTubeSharingWidget",
                                 "Access to this YouTube account is restricted. Please, choose another account.");
    case YouTubeSharingErrorHandler::TitleTooShort:
        return QT_TRANSLATE_NOOP("YouTubeSharingWidget", "Too short title name.");
    case YouTubeSharingErrorHandler::IncorrectFileNameSymbols:
        return QT_TRANSLATE_NOOP("YouTubeSharingWidget", "Incorrect symbols in filename");
    case YouTubeSharingErrorHandler::UserNotLoggedIn:
        break;
    }
    return nullptr;
}
}

class YouTubeSharingErrorHandler::Impl
{
public:
    bool IsExactly(ErrorType type) const { return errors.size() == 1 && *errors.begin() == type; }

    void Update()
    {
        if (startButton)
            startButton->setEnabled(errors.empty() || IsExactly(UserNotLoggedIn) || errors.count(ProfileInvalid) > 0);
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": startButton is NULL";
        if (userLabel)
            Korvel::Util::ApplyWidgetStyle(userLabel, errors.count(UserNotLoggedIn) > 0 ? QStringLiteral("LoggedIn")
                                                                                     : QStringLiteral("LoggedOut"));
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": signInLabel is NULL";
        if (!errorLabel)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": errorLabel is NULL";
            return;
        }
        QString text;
        for (const ErrorType type : errors)
            if (const char* source = ErrorText(type))
            {
                text = QCoreApplication::translate("YouTubeSharingWidget", source);
                break;
            }
        errorLabel->setText(text);
    }

    QPointer<QPushButton> startButton;
    QPointer<QLabel> errorLabel;
    QPointer<QLabel> userLabel;
    std::set<ErrorType> errors;
};

YouTubeSharingErrorHandler::YouTubeSharingErrorHandler() : m_impl(new Impl)
{
}

YouTubeSharingErrorHandler::~YouTubeSharingErrorHandler() = default;

void YouTubeSharingErrorHandler::SetStartButton(QPushButton* button)
{
    m_impl->startButton = button;
}

void YouTubeSharingErrorHandler::SetErrorLabel(QLabel* label)
{
    m_impl->errorLabel = label;
}

void YouTubeSharingErrorHandler::SetUserLabel(QLabel* label)
{
    m_impl->userLabel = label;
}

void YouTubeSharingErrorHandler::SetError(ErrorType type, bool on)
{
    if (on)
        m_impl->errors.insert(type);
    else
        m_impl->errors.erase(type);
    m_impl->Update();
}

void YouTubeSharingErrorHandler::ResetError(ErrorType type)
{
    SetError(type, false);
}

bool YouTubeSharingErrorHandler::IsUserNotLoggedInAndNoError() const
{
    return m_impl->IsExactly(UserNotLoggedIn);
}

bool YouTubeSharingErrorHandler::IsProfileInvalid() const
{
    return m_impl->IsExactly(ProfileInvalid);
}

void YouTubeSharingErrorHandler::Retranslate()
{
    m_impl->Update();
}
}
