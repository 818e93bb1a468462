#include "Korvel/App/Application.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/ISplash.h"
#include "Korvel/App/LinksGenerator.h"
#include "Korvel/App/LinksManager.h"
#include "Korvel/App/SimpleLinksOpener.h"
#include "Korvel/Util/ClosedWindowGuard.h"

#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <glog/logging.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::App
{
namespace
{
const char FIRST_LAUNCH_KEY[] = "App/FirstLaunchDone";
const char AUTO_UPDATE_CHECK_KEY[] = "Settings/Product/AutoUpdateCheckEnabled";
constexpr int FIRST_UPDATE_CHECK_MS = 60 * 1000;
constexpr int UPDATE_CHECK_INTERVAL_MS = 24 * 60 * 60 * 1000;
}

struct Application::Impl
{
    std::shared_ptr<ICustomizationManager> customization;
    std::shared_ptr<ISettingsManager> applicationStore;
    std::shared_ptr<ISettingsManager> productStore;
    std::shared_ptr<ISettingsManager> mailStore;
    std::shared_ptr<ISplash> splash;
    std::shared_ptr<ILookAndFeelManager> lookAndFeel;
    std::shared_ptr<ExternalStimulus::IGateway> gateway;
    std::string sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    bool firstLaunch = false;
    bool firstLaunchKnown = false;
    bool started = false;
    QPointer<QWidget> mainWindow;
    QLocalServer* singleInstanceServer = nullptr;
    QTimer* updateCheckTimer = nullptr;
    mutable QString temporaryFilesDir;
};

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_impl(new Impl)
{
    Util::InstallClosedWindowGuard(this);
}

Application::~Application()
{
    StopSingleInstanceListener();
}

bool Application::CheckRunnedInstaller()
{
    if (access(SingleInstance::InstallerLockPath().c_str(), F_OK) == 0)
        return true;
    return SingleInstance::AskRunningInstanceToActivate();
}

Application* Application::Instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::SetCustomizationManager(std::shared_ptr<ICustomizationManager> manager, bool /*keep*/)
{
    m_impl->customization = std::move(manager);
}

std::shared_ptr<ICustomizationManager> Application::GetCustomizationManager() const
{
    return m_impl->customization;
}

void Application::SetSettingsManager(std::shared_ptr<ISettingsManager> store)
{
    m_impl->applicationStore = std::move(store);
}

void Application::SetProductSettingsManager(std::shared_ptr<ISettingsManager> store)
{
    m_impl->productStore = std::move(store);
    if (m_impl->productStore && !m_impl->firstLaunchKnown)
    {
        m_impl->firstLaunch = !m_impl->productStore->Contains(FIRST_LAUNCH_KEY);
        m_impl->firstLaunchKnown = true;
    }
}

void Application::SetMailSettingsManager(std::shared_ptr<ISettingsManager> store)
{
    m_impl->mailStore = std::move(store);
}

std::shared_ptr<ISettingsManager> Application::GetSettingsManager() const
{
    return m_impl->applicationStore;
}

std::shared_ptr<ISettingsManager> Application::GetProductSettingsManager() const
{
    return m_impl->productStore;
}

std::shared_ptr<ISettingsManager> Application::GetMailSettingsManager() const
{
    return m_impl->mailStore;
}

void Application::SetSplash(std::shared_ptr<ISplash> splash)
{
    m_impl->splash = std::move(splash);
}

void Application::SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> lookAndFeel)
{
    m_impl->lookAndFeel = std::move(lookAndFeel);
}

std::shared_ptr<ILookAndFeelManager> Application::GetLookAndFeel() const
{
    return m_impl->lookAndFeel;
}

void Application::SetExternalStimulusGateway(std::shared_ptr<ExternalStimulus::IGateway> gateway)
{
    m_impl->gateway = std::move(gateway);
}

std::shared_ptr<ExternalStimulus::IGateway> Application::GetExternalStimulusGateway() const
{
    return m_impl->gateway;
}

std::shared_ptr<ILinksManager> Application::GetLinksManager() const
{
    if (!m_impl->customization || !m_impl->lookAndFeel || !m_impl->mailStore)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__
                     << ": no links manager before the customization, look and feel and mail store are set";
        return nullptr;
    }
    auto generator = std::make_shared<LinksGenerator>(m_impl->customization, m_impl->lookAndFeel, m_impl->mailStore);
    auto opener = std::make_shared<SimpleLinksOpener>(generator);
    return std::make_shared<LinksManager>(generator, opener);
}

void Application::Start()
{
    if (m_impl->started)
        return;
    m_impl->started = true;

    const QString socketPath = QString::fromStdString(SingleInstance::SocketPath());
    QLocalServer::removeServer(socketPath);
    m_impl->singleInstanceServer = new QLocalServer(this);
    m_impl->singleInstanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_impl->singleInstanceServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_impl->singleInstanceServer
                                          ? m_impl->singleInstanceServer->nextPendingConnection()
                                          : nullptr)
            ReadActivationMessage(socket);
    });
    if (!m_impl->singleInstanceServer->listen(socketPath))
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot listen on " << socketPath.toStdString() << ": "
                     << m_impl->singleInstanceServer->errorString().toStdString();

    if (m_impl->productStore)
        m_impl->productStore->SetBool(FIRST_LAUNCH_KEY, true);

    m_impl->updateCheckTimer = new QTimer(this);
    m_impl->updateCheckTimer->setSingleShot(true);
    connect(m_impl->updateCheckTimer, &QTimer::timeout, this, [this] {
        const bool disabled = m_impl->customization && m_impl->customization->IsUpdatesDisabled();
        const bool always = m_impl->customization && m_impl->customization->AlwaysCheckForUpdates();
        const bool enabled = !m_impl->productStore || m_impl->productStore->GetBool(AUTO_UPDATE_CHECK_KEY, true);
        if (!disabled && (always || enabled))
            emit AutoUpdateCheckRequested();
        m_impl->updateCheckTimer->start(UPDATE_CHECK_INTERVAL_MS);
    });
    m_impl->updateCheckTimer->start(FIRST_UPDATE_CHECK_MS);

    QTimer::singleShot(0, this, [this] { emit ApplicationStarted(); });
}

// A later start writes its whole message and closes its side: the message is read when the
// connection ends.
void Application::ReadActivationMessage(QLocalSocket* socket)
{
    auto message = std::make_shared<QByteArray>();
    const auto readAvailable = [socket, message] {
        message->append(socket->readAll());
        if (static_cast<std::size_t>(message->size()) <= SingleInstance::MAX_ACTIVATION_MESSAGE)
            return true;
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": a message of another start is too long; ignored";
        message->clear();
        socket->abort();
        return false;
    };
    connect(socket, &QLocalSocket::readyRead, socket, readAvailable);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, message, readAvailable] {
        socket->deleteLater();
        std::vector<std::string> arguments;
        if (!readAvailable() ||
            !SingleInstance::ParseActivationMessage(message->toStdString(), arguments))
            return;
        QStringList received;
        for (const std::string& argument : arguments)
            received << QString::fromStdString(argument);
        LOG(INFO) << __PRETTY_FUNCTION__ << ": another start of the program asks to show this one"
                  << (received.isEmpty() ? std::string() : " with: " + received.join(' ').toStdString());
        // Handled from the event loop, outside the socket's signal: what the arguments start
        // may run modal loops of its own.
        QTimer::singleShot(0, this, [this, received] { emit ActivationRequested(received); });
    });
}

void Application::StopSingleInstanceListener()
{
    if (m_impl->singleInstanceServer)
    {
        m_impl->singleInstanceServer->close();
        delete m_impl->singleInstanceServer;
        m_impl->singleInstanceServer = nullptr;
    }
}

void Application::TryToQuit()
{
    if (QWidget* modal = QApplication::activeModalWidget())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": a modal window is open, quitting is postponed";
        modal->raise();
        modal->activateWindow();
        return;
    }
    QCoreApplication::quit();
}

std::string Application::SessionId() const
{
    return m_impl->sessionId;
}

bool Application::IsFirstLaunch() const
{
    return m_impl->firstLaunch;
}

std::string Application::GetProductNameAbout() const
{
    return m_impl->customization ? m_impl->customization->GetProductNameAbout() : std::string();
}

QString Application::ApplicationName() const
{
    return m_impl->customization ? QString::fromStdString(m_impl->customization->GetApplicationName())
                                 : applicationName();
}

void Application::SetMainWindow(QWidget* window)
{
    m_impl->mainWindow = window;
}

QWidget* Application::GetMainWindow() const
{
    if (m_impl->mainWindow)
        return m_impl->mainWindow;
    return QApplication::activeWindow();
}

QString Application::GetApplicationTemporaryFilesDir() const
{
    if (m_impl->temporaryFilesDir.isEmpty())
    {
        const QString applicationId = m_impl->customization
                                          ? QString::fromStdString(m_impl->customization->GetApplicationId())
                                          : QStringLiteral("lumetra");
        const QString folder =
            QDir::tempPath() + "/Korvel-" + applicationId + "-" + QString::number(getuid()) + "/";
        const QByteArray native = QFile::encodeName(folder);
        if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot create " << folder.toStdString();
        struct stat status{};
        // A folder of that name that is not ours alone is never used: other users could read or
        // replace what the program puts there.
        if (lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid()
            || (status.st_mode & 0077) != 0)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << folder.toStdString()
                       << " is not a private folder of this user";
            return QString();
        }
        m_impl->temporaryFilesDir = folder;
    }
    return m_impl->temporaryFilesDir;
}
}
