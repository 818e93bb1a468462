#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QLocalSocket;

namespace Korvel::ExternalStimulus
{
class IGateway;
}

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
class ISettingsManager;
class ISplash;

// The program's QApplication. It keeps the product-wide services that start-up hands it and
// that the rest of the program reaches through the running instance (Instance()).
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Runs before the application object exists. True when the program must not start: an
    // installer is running ($XDG_RUNTIME_DIR/korvel-installer.lock exists), or another instance
    // of the program runs, which is then handed this start's arguments. Writes no log line.
    static bool CheckRunnedInstaller();

    // The running application object, or null when the QApplication is not one of ours.
    static Application* Instance();

    void SetCustomizationManager(std::shared_ptr<ICustomizationManager> manager, bool keep);
    std::shared_ptr<ICustomizationManager> GetCustomizationManager() const;

    void SetSettingsManager(std::shared_ptr<ISettingsManager> store);
    void SetProductSettingsManager(std::shared_ptr<ISettingsManager> store);
    void SetMailSettingsManager(std::shared_ptr<ISettingsManager> store);
    std::shared_ptr<ISettingsManager> GetSettingsManager() const;
    std::shared_ptr<ISettingsManager> GetProductSettingsManager() const;
    std::shared_ptr<ISettingsManager> GetMailSettingsManager() const;

    void SetSplash(std::shared_ptr<ISplash> splash);

    void SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> lookAndFeel);
    std::shared_ptr<ILookAndFeelManager> GetLookAndFeel() const;

    void SetExternalStimulusGateway(std::shared_ptr<ExternalStimulus::IGateway> gateway);
    std::shared_ptr<ExternalStimulus::IGateway> GetExternalStimulusGateway() const;

    // A links manager over the stored customization, look and feel and mail store; null (with a
    // warning) while one of them is missing.
    std::shared_ptr<ILinksManager> GetLinksManager() const;

    // Listens for later starts of the program, schedules the automatic update checks, records
    // that the product has been launched, and emits ApplicationStarted() once the event loop runs.
    void Start();

    // Quits unless a modal window is open, which is raised instead.
    void TryToQuit();

    // A UUID (without braces) made when the application object was built.
    std::string SessionId() const;
    // True in the process that found no "App/FirstLaunchDone" in the product store.
    bool IsFirstLaunch() const;
    std::string GetProductNameAbout() const;
    QString ApplicationName() const;

    void SetMainWindow(QWidget* window);
    QWidget* GetMainWindow() const;

    // "<temp>/Korvel-<application id>-<uid>/", created with mode 0700 at the first call.
    QString GetApplicationTemporaryFilesDir() const;

signals:
    void ApplicationStarted();
    void AutoUpdateCheckRequested();
    // A later start of the program handed this instance its arguments (without the program
    // name): it asks to be shown, or to do what the arguments say.
    void ActivationRequested(const QStringList& arguments);

protected:
    // Stops listening for later starts (before this process hands over to a new one).
    void StopSingleInstanceListener();

private:
    void ReadActivationMessage(QLocalSocket* socket);

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
