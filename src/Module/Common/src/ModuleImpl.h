#pragma once

#include "Korvel/Rv/Module/Common/Module.h"
#include "Korvel/Rv/Module/Common/RVMPtotocolHandler.h"
#include "Korvel/Rv/Module/Common/TerminationHandler.h"
#include "Korvel/Rv/Module/Common/UpdateManagerEventHandler.h"

#include "Korvel/NotNull.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Korvel::Rv::UI
{
class SettingsDialog;
}

namespace Korvel::Rv::Module::Common
{
struct Module::Impl : QObject
{
    Impl(Module* owner, const std::shared_ptr<Factory>& factory,
         const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
         const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard, const std::shared_ptr<App::ILinksOpener>& linksOpener,
         const std::shared_ptr<UI::ParentProvider>& parentProvider,
         const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
         const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
         const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController);
    ~Impl() override;

    void ShowSettingsDialog(UI::SettingDialogPage page);
    void RunSettingsDialog(UI::SettingDialogPage page);
    void CommitOrDiscard(int result);
    void OfferOpenglSwitch(int requestBeforeRun);
    void ShowAboutDialog();
    void CheckForUpdates(bool automatic);
    void HideAllActiveWindows();
    void RunQuitSequence();
    void OnSystemTermination();
    // Tells the user about a failure that ended an operation, after logging it.
    void ReportFailure(const QString& text, const std::exception& error);
    QMap<QString, std::function<void()>> CreateActionExecutors();

    Module* owner;
    RVMPtotocolHandler rvmHandler;
    Korvel::NotNull<std::shared_ptr<Factory>> factory;
    Korvel::NotNull<std::shared_ptr<ExternalStimulus::IGateway>> gateway;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> linksOpener;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<Tracking::IStatisticsManager>> statisticsManager;
    Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIconBlocker>> trayIconBlocker;
    Korvel::NotNull<std::shared_ptr<Service::Feedback::IFeedbackController>> feedbackController;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    std::unique_ptr<TerminationHandler> terminationHandler;
    std::unique_ptr<UpdateManagerEventHandler> updateObserver;
    std::unique_ptr<QWidget> styleSheetEditor;
    QMap<QString, std::function<void()>> actionExecutorMap;
    // The settings dialog while it runs.
    QPointer<UI::SettingsDialog> settingsDialog;
    // The system asked the program to end (signal or end of session).
    bool terminationRequested = false;
};

// Iconifies the top-level windows of every other X client (not ours, not docks or desktops).
// Returns how many windows were asked to iconify.
int IconifyOtherApplications();
}
