/*
 * Lets a handler answer modal dialogs in place of the user. One handler serves the whole process
 * and is kept behind a mutex. ExecModalDialog describes the dialog in a request and asks it; an
 * answer finishes the dialog at once, no answer means that it is shown as usual.
 * ScopedModalResponder installs a handler for its own lifetime and then puts the previous one
 * back.
 */
#include "Korvel/Util/ModalResponder.h"

#include <QDialog>

#include <glog/logging.h>

#include <mutex>

namespace Korvel::Util
{
namespace
{
std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

ModalResponder::Handler& StoredHandler()
{
    static ModalResponder::Handler handler;
    return handler;
}

// The lock covers only the copy. std::mutex is not recursive, so a handler that ran under it and
// called Set would block itself.
ModalResponder::Handler Current()
{
    std::lock_guard<std::mutex> lock(HandlerMutex());
    return StoredHandler();
}

void Replace(ModalResponder::Handler handler)
{
    std::lock_guard<std::mutex> lock(HandlerMutex());
    StoredHandler() = std::move(handler);
}
}

ModalAnswer ModalAnswer::Button(int button)
{
    ModalAnswer answer;
    answer.button = button;
    return answer;
}

ModalAnswer ModalAnswer::ByButtonText(const QString& text)
{
    ModalAnswer answer;
    answer.buttonText = text;
    return answer;
}

ModalAnswer ModalAnswer::Text(const QString& text)
{
    ModalAnswer answer;
    answer.text = text;
    return answer;
}

void ModalResponder::Set(Handler handler)
{
    Replace(std::move(handler));
}

void ModalResponder::Reset()
{
    Replace(nullptr);
}

bool ModalResponder::IsSet()
{
    return static_cast<bool>(Current());
}

std::optional<ModalAnswer> ModalResponder::Ask(const ModalRequest& request)
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": " << request.kind.toStdString() << " \""
             << request.objectName.toStdString() << "\" \"" << request.text.toStdString() << "\"";
    // A copy, so that a responder may replace itself while answering.
    const Handler handler = Current();
    if (!handler)
        return std::nullopt;
    return handler(request);
}

ModalResponder::Handler ModalResponder::AnswerByButtonText(const QString& text)
{
    return [text](const ModalRequest&) { return std::optional<ModalAnswer>(ModalAnswer::ByButtonText(text)); };
}

// Nested scopes must end in reverse order, as each restores the handler it found at its start.
ScopedModalResponder::ScopedModalResponder(ModalResponder::Handler handler)
    : m_previous(Current())
{
    ModalResponder::Set(std::move(handler));
}

ScopedModalResponder::~ScopedModalResponder()
{
    ModalResponder::Set(std::move(m_previous));
}

// Gives the text as the user sees it: a single ampersand is dropped, a double one becomes one, so
// "Save && &Close" turns into "Save & Close".
QString StripMnemonics(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        if (text[i] == QLatin1Char('&'))
        {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            {
                result += QLatin1Char('&');
                // Skips the second ampersand of the pair, which would otherwise be read as the
                // start of a mnemonic.
                ++i;
            }
            continue;
        }
        result += text[i];
    }
    return result;
}

int ExecModalDialog(QDialog* dialog, const QString& kind)
{
    if (!dialog)
        return QDialog::Rejected;
    ModalRequest request;
    request.kind = kind;
    request.objectName = dialog->objectName();
    request.title = dialog->windowTitle();
    if (const auto answer = ModalResponder::Ask(request))
    {
        // Sets the result and emits the finishing signals, so code connected to the dialog reacts
        // as after a real answer.
        dialog->done(answer->button);
        return answer->button;
    }
    return dialog->exec();
}
}
