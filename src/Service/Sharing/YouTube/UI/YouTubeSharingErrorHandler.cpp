/*
 * Keeps the set of current problems of a share and mirrors it in three borrowed widgets: the Start
 * button, the error label and the user label. SetError changes the set and then recomputes all
 * three from scratch, so the order in which problems come and go does not matter. Widgets are
 * attached by setters that do not refresh anything themselves; the next SetError or Retranslate
 * does.
 */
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
// The macro just marks the text for extraction; translation happens in ErrorText at each refresh,
// so a language change takes effect. Two problems have no text and give null.
const char* TextSource(YouTubeSharingErrorHandler::ErrorType type)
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
    case YouTubeSharingErrorHandler::PresetNotChosen:
        break;
    }
    return nullptr;
}
}

class YouTubeSharingErrorHandler::Impl
{
public:
    // The size is tested first, so an empty set is never dereferenced. Any second problem makes
    // the answer false.
    bool IsExactly(ErrorType type) const { return errors.size() == 1 && *errors.begin() == type; }

    // Problems of the share itself, which no sign-in can mend.
    bool HasShareError() const
    {
        return errors.count(TitleTooShort) > 0 || errors.count(IncorrectFileNameSymbols) > 0
               || errors.count(PresetNotChosen) > 0;
    }

    // The text of the problem that matters most: what keeps Start disabled comes first.
    QString ErrorText() const
    {
        // With TitleTooShort and ProfileInvalid both set, the title text is shown. PresetNotChosen
        // is not listed, so alone it disables Start and leaves the label empty.
        for (const ErrorType type : {TitleTooShort, IncorrectFileNameSymbols, ProfileInvalid})
            if (errors.count(type) > 0)
                return QCoreApplication::translate("YouTubeSharingWidget", TextSource(type));
        return QString();
    }

    // A missing widget is logged and the others are still updated.
    void Update()
    {
        if (startButton)
            startButton->setEnabled(!HasShareError());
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
        errorLabel->setText(ErrorText());
    }

    // A QPointer turns null when its widget is deleted, which the checks in Update rely on.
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
    // Setting a problem twice keeps one entry, and clearing an absent one does nothing.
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
    // The set is unchanged; the refresh fetches the message again in the current language.
    m_impl->Update();
}
}
