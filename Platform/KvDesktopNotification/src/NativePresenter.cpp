/*
 * Turns notifications into Notify requests and brings the server's answers back to them. Show
 * sends a request through NotificationServer and stores the returned id with the notification; the
 * server's signals later reach OnActionInvoked or OnClosed, which look that id up with Take. The
 * shown list is the state they share: an entry leaves it on its first valid answer, on any close
 * or when it is replaced, so a notification is answered at most once per showing. The list has no
 * lock, because all of this runs on the GUI thread.
 */
#include "NativePresenter.h"

#include "NotificationServer.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ResourcesPath.h"

#include <QCoreApplication>
#include <QObject>

#include <glog/logging.h>

#include <algorithm>
#include <deque>
#include <exception>

namespace Korvel::DesktopNotification
{
namespace
{
const QString DEFAULT_ACTION = QStringLiteral("default");
const QString ACCEPT_ACTION = QStringLiteral("accept");
constexpr std::uint32_t CLOSED_BY_USER = 2;

// Prefers the product name from the customization and falls back to Qt's application name when
// there is no application or customization manager.
QString ApplicationName()
{
    if (const App::Application* application = App::Application::Instance())
        if (const auto customization = application->GetCustomizationManager())
            return QString::fromStdString(customization->GetProductName());
    return QCoreApplication::applicationName();
}

QString ApplicationIcon()
{
    const Korvel::ioPath icon = App::GetPathToResources() / "icons" / "app.png";
    // An empty string when the file is missing, so the request names no icon instead of a broken
    // path.
    return icon.exists() ? QString::fromStdString(icon.utf8string()) : QString();
}

// An answer handler runs from the event loop, which must not see an exception.
template <class Answer>
void RunAnswer(const char* what, Answer answer)
{
    try
    {
        answer();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the notification's " << what << " failed: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the notification's " << what << " failed";
    }
}
}

struct NativePresenter::Impl
{
    struct Shown
    {
        std::uint32_t id;
        std::shared_ptr<INotification> notification;
    };

    int timeoutMs;
    int maxShown;
    QString name;
    // Oldest first.
    std::deque<Shown> shown;
    // Context of the connections to the server; declared last, so it goes before the state
    // the connections use.
    QObject receiver;

    Impl(int timeout, int maximum, const QString& presenterName)
        : timeoutMs(timeout)
        , maxShown(maximum)
        , name(presenterName)
    {
        // Connections are made only here, so the application object must exist before the
        // presenter does, or answers never reach it. They hang on the receiver and end with it,
        // which keeps the captured this valid.
        if (NotificationServer* server = NotificationServer::Instance())
        {
            QObject::connect(server, &NotificationServer::ActionInvoked, &receiver,
                             [this](uint id, const QString& key) { OnActionInvoked(id, key); });
            QObject::connect(server, &NotificationServer::NotificationClosed, &receiver,
                             [this](uint id, uint reason) { OnClosed(id, reason); });
        }
    }

    // The entry of `id`, taken out of the shown list; null when this presenter did not show it.
    std::shared_ptr<INotification> Take(std::uint32_t id)
    {
        const auto found =
            std::find_if(shown.begin(), shown.end(), [id](const Shown& entry) { return entry.id == id; });
        if (found == shown.end())
            return nullptr;
        // Copied before the erase, which destroys the entry and its reference. The entry is gone
        // before any handler runs, so a handler may show another notification without disturbing
        // this lookup.
        std::shared_ptr<INotification> notification = found->notification;
        shown.erase(found);
        return notification;
    }

    // Once accepted, a notification is forgotten, so the close that servers send after an
    // action does not reject it as well.
    void OnActionInvoked(std::uint32_t id, const QString& key)
    {
        // Checked before Take, so an unknown action leaves the notification in the list and still
        // open to an answer.
        if (key != DEFAULT_ACTION && key != ACCEPT_ACTION)
            return;
        if (const std::shared_ptr<INotification> notification = Take(id))
            RunAnswer("accept", [&notification] { notification->Accept(); });
    }

    void OnClosed(std::uint32_t id, std::uint32_t reason)
    {
        // Taken out whatever the reason: an expired notification also frees its place under
        // maxShown, but only a dismissal by the user rejects it.
        const std::shared_ptr<INotification> notification = Take(id);
        if (notification && reason == CLOSED_BY_USER)
            RunAnswer("reject", [&notification] { notification->Reject(); });
    }

    NotifyRequest MakeRequest(const INotification& notification, std::uint32_t replacesId) const
    {
        NotifyRequest request;
        request.presenterName = name;
        request.appName = ApplicationName();
        request.replacesId = replacesId;
        request.appIcon = ApplicationIcon();
        request.summary = notification.GetTitle();
        // The text is plain, so markup characters are escaped: "a <b>" is sent as "a &lt;b&gt;".
        request.body = notification.GetText().toHtmlEscaped();
        // Actions are a flat list of key and label pairs, so both parts must be added even when
        // the label is empty.
        request.actions << DEFAULT_ACTION << QString();
        const QString acceptText = notification.GetAcceptText();
        if (!acceptText.isEmpty())
            request.actions << ACCEPT_ACTION << acceptText;
        request.expireTimeout = timeoutMs;
        return request;
    }

    void Show(const std::shared_ptr<INotification>& notification)
    {
        NotificationServer* server = NotificationServer::Instance();
        if (!server)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": no application object; notification of " << name.toStdString()
                         << " dropped";
            return;
        }
        // The replaced notification leaves the desktop unanswered.
        std::uint32_t replacesId = 0;
        // With maxShown 1 and id 41 shown, the size 1 reaches the limit, so 41 is sent as the id
        // to replace and its entry is dropped. With maxShown 0 the list grows until answers or
        // closes shorten it.
        if (maxShown > 0 && static_cast<int>(shown.size()) >= maxShown)
        {
            replacesId = shown.front().id;
            shown.pop_front();
        }
        const std::uint32_t id = server->Notify(MakeRequest(*notification, replacesId));
        // An id of 0 was never shown and gets no answer, so storing it would only fill a place
        // under the limit.
        if (id != 0)
            shown.push_back({id, notification});
    }
};

NativePresenter::NativePresenter(int timeoutMs, int maxShown, const QString& name)
    : m_impl(new Impl(timeoutMs, maxShown, name))
{
}

NativePresenter::~NativePresenter() = default;

void NativePresenter::ShowNotification(const std::shared_ptr<INotification>& notification)
{
    if (notification)
        m_impl->Show(notification);
}
}
