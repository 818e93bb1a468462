#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <cstdint>

class QLabel;
class QPushButton;

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
// The current problems of a YouTube share (signed out, restricted account, bad title), shown on
// the upload dialog's Start button, account label and error label. The login logic reports the
// account problems, the dialog the title and preset problems. Start stays usable with an
// account problem (it leads to the sign-in) but never with a title or preset problem.
class YouTubeSharingErrorHandler
{
public:
    enum ErrorType : std::int32_t
    {
        UserNotLoggedIn = 0,
        ProfileInvalid = 1,
        TitleTooShort = 2,
        IncorrectFileNameSymbols = 3,
        // No output preset is chosen yet; no text of its own.
        PresetNotChosen = 4,
    };

    YouTubeSharingErrorHandler();
    ~YouTubeSharingErrorHandler();

    // Null detaches; a widget that is destroyed is detached by itself.
    void SetStartButton(QPushButton* button);
    void SetErrorLabel(QLabel* label);
    void SetUserLabel(QLabel* label);

    void SetError(ErrorType type, bool on);
    void ResetError(ErrorType type);
    // True when the only problem is a signed-out user.
    bool IsUserNotLoggedInAndNoError() const;
    // True when the only problem is a restricted account.
    bool IsProfileInvalid() const;
    void Retranslate();

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
