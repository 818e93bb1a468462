/*
 * Runs the application-wide dialogs and the work done at quit, with Module passing its public
 * calls on to Impl. A settings run blocks outside triggers and the tray, executes the dialog, then
 * saves or discards the pending changes and may offer a restart for a changed OpenGL request. A
 * system termination request sets a flag before it asks to quit, and the quit sequence reads that
 * flag when Qt emits aboutToQuit. Failures in the dialogs end in a message box, failures while
 * quitting only in the log.
 */
#include "ModuleImpl.h"

#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/App/UpdateManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/Application.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Common/Factory.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UI/SettingsDialog.h"
#include "Korvel/Util/AlertBox.h"
#include "Feedback/IFeedbackController.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsController/SettingsController.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <QApplication>
#include <QDesktopServices>
#include <QStringList>

#include <glog/logging.h>

#include <optional>

namespace Korvel::Rv::Module::Common
{
namespace
{
// Asks the application object to quit; a process without one (tests) quits the same way.
void TryToQuit()
{
    if (App::Application* application = App::Application::Instance())
    {
        application->TryToQuit();
        return;
    }
    // A modal dialog holds up the quit: it is brought to the front and the program goes on
    // running.
    if (QWidget* modal = QApplication::activeModalWidget())
    {
        modal->raise();
        modal->activateWindow();
        return;
    }
    QCoreApplication::quit();
}
}

Module::Impl::Impl(Module* owner, const std::shared_ptr<Factory>& factory,
                   const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
                   const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                   const std::shared_ptr<App::ILinksOpener>& linksOpener,
                   const std::shared_ptr<UI::ParentProvider>& parentProvider,
                   const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
                   const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
                   const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController)
    : owner(owner)
    , rvmHandler(owner)
    , factory(factory)
    , gateway(gateway)
    , linksOpener(linksOpener)
    , parentProvider(parentProvider)
    , statisticsManager(statisticsManager)
    , trayIconBlocker(trayIconBlocker)
    , feedbackController(feedbackController)
    , hotkeyGuard(hotkeyGuard)
{
    // The callbacks below capture this, so the handler is a member and goes with the Impl.
    terminationHandler = std::make_unique<TerminationHandler>([this] { OnSystemTermination(); });
    // Must exist before CheckForUpdates runs, which passes its raw pointer on.
    updateObserver = std::make_unique<UpdateManagerEventHandler>(trayIconBlocker, hotkeyGuard);
    actionExecutorMap = CreateActionExecutors();

    // With this as the context object, Qt drops the connection when the Impl is destroyed, so the
    // lambda cannot run on a dead object.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { RunQuitSequence(); });
    if (App::Application* application = App::Application::Instance())
        connect(application, &App::Application::AutoUpdateCheckRequested, this, [this] { CheckForUpdates(true); });
    // Qt invokes the slot by its name, so renaming RVMPtotocolHandler::Handle means changing this
    // string too.
    QDesktopServices::setUrlHandler(QStringLiteral("rvm"), &rvmHandler, "Handle");
}

// Qt forgets the "rvm" registration when the link handler goes with the Impl.
Module::Impl::~Impl() = default;

void Module::Impl::OnSystemTermination()
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": the system asks the program to end";
    // Set before TryToQuit, because the quit may reach RunQuitSequence, which reads the flag to
    // leave out the feedback form.
    terminationRequested = true;
    TryToQuit();
}

// The exception's own text goes to the log; the user sees the translated sentence alone.
void Module::Impl::ReportFailure(const QString& text, const std::exception& error)
{
    LOG(ERROR) << text.toStdString() << ": " << error.what();
    Util::AlertBox box(Util::AlertBox::Error, QString(), text, QMessageBox::Ok, parentProvider->GetParent());
    box.setObjectName(QStringLiteral("CommonModuleFailureAlertBox"));
    box.Exec();
}

void Module::Impl::ShowSettingsDialog(UI::SettingDialogPage page)
{
    // exec() runs a nested event loop, so this method can be entered again while a dialog is up.
    if (settingsDialog)
    {
        // A link or the tray while the dialog runs: the same dialog, on the page asked for.
        settingsDialog->SetSelectedPage(page);
        settingsDialog->raise();
        settingsDialog->activateWindow();
        return;
    }
    try
    {
        RunSettingsDialog(page);
    }
    catch (const std::exception& error)
    {
        ReportFailure(QCoreApplication::translate("CommonModule", "The settings could not be shown."), error);
    }
}

// The guards are released in reverse order: the dialog is let go first, then the tray is
// unblocked, and last the external actions are unblocked and the held ones executed. Those actions
// therefore meet neither a registered dialog nor this run's tray block.
void Module::Impl::RunSettingsDialog(UI::SettingDialogPage page)
{
    std::optional<Core::ScopedFunctionCall> stimulusGuard;
    if (auto* handler = dynamic_cast<IExternalStimulusHandler*>(gateway.get().get()))
        stimulusGuard.emplace([handler] { handler->BlockDialogActions(); },
                              [handler] {
                                  handler->UnblockDialogActions();
                                  handler->ExecDialogActions();
                              });
    UI::CaptureTrayIconBlockerGuard trayGuard(trayIconBlocker);
    // Taken before the dialog can change it, so that OfferOpenglSwitch can tell this run's change
    // from an older one.
    const int openglRequestBefore = App::OpenglSwitchHelper::requestedImplementation();

    // A QPointer turns null if the dialog is destroyed during the run, for instance along with its
    // parent, which keeps endOfRun from deleting it twice.
    const QPointer<UI::SettingsDialog> dialog(factory->CreateSettingsDialog());
    settingsDialog = dialog;
    // However the run ends, nothing points at the dialog afterwards and it goes.
    const Core::ScopedFunctionCall endOfRun([this, dialog] {
        settingsDialog.clear();
        if (dialog)
            dialog->deleteLater();
    });
    int result = QDialog::Rejected;
    try
    {
        statisticsManager->AttachQObject(dialog.data());
        dialog->SetSelectedPage(page);
        result = dialog->exec();
    }
    catch (...)
    {
        // A run that ends by an exception keeps none of its changes.
        settingsDialog.clear();
        // The pending edits would otherwise stay behind for the next run. The rethrow takes the
        // error to ShowSettingsDialog, which reports it.
        factory->GetSettingsController()->DiscardChanges();
        throw;
    }
    // Cleared before the steps below, which can show windows of their own: a settings request
    // arriving then must not raise the finished dialog.
    settingsDialog.clear();
    CommitOrDiscard(result);
    OfferOpenglSwitch(openglRequestBefore);
}

// Any result other than Accepted drops the pending edits. A failed save is reported here and not
// rethrown, so the OpenGL offer still follows.
void Module::Impl::CommitOrDiscard(int result)
{
    const std::shared_ptr<SettingsController> controller = factory->GetSettingsController();
    if (result != QDialog::Accepted)
    {
        controller->DiscardChanges();
        return;
    }
    try
    {
        controller->SaveChanges();
    }
    catch (const std::exception& error)
    {
        // The keys are collected before DiscardChanges, since they name what is still pending.
        // With keys "a" and "b" left over, the message ends in "a, b".
        QStringList unsaved;
        for (const std::string& key : controller->GetPendingKeys())
            unsaved << QString::fromStdString(key);
        controller->DiscardChanges();
        ReportFailure(QCoreApplication::translate("CommonModule", "Some settings could not be saved: %1")
                          .arg(unsaved.join(QStringLiteral(", "))),
                      error);
    }
}

void Module::Impl::OfferOpenglSwitch(int requestBeforeRun)
{
    // With requests A and B, both different from OpenglNone, going from A to B makes the offer;
    // staying at A, or going from A to OpenglNone, does not.
    const int request = App::OpenglSwitchHelper::requestedImplementation();
    // Offered once, for the run that changed the request.
    if (request == App::OpenglNone || request == requestBeforeRun)
        return;
    boost::intrusive_ptr<App::IOpenglSwitcher> switcher =
        App::OpenglSwitchHelper::createSwitcher(parentProvider->GetParent());
    const bool accepted = switcher->AskSwitch(nullptr, 0, App::IOpenglSwitcher::MODE_RESTART_OFFER, nullptr);
    switcher.reset();
    if (!accepted)
        return;
    // The cast gives null when the process runs under another application class; the accepted
    // switch is then only logged.
    if (auto* application = qobject_cast<Rv::Application*>(QCoreApplication::instance()))
        application->TryToRestart(Korvel::Enums::WorkingModeOpenglSwitch, QString());
    else
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no application object to restart the program";
}

void Module::Impl::ShowAboutDialog()
{
    try
    {
        // The factory hands over ownership; unique_ptr deletes the box when exec() returns or
        // throws.
        const std::unique_ptr<QDialog> about(factory->CreateAboutDialog());
        about->exec();
    }
    catch (const std::exception& error)
    {
        ReportFailure(QCoreApplication::translate("CommonModule", "The about box could not be shown."), error);
    }
}

// The parent callback holds its own reference to the provider instead of this, and asks for the
// parent when it is called. The automatic flag is true for the application's
// AutoUpdateCheckRequested signal and false for a check the user asks for.
void Module::Impl::CheckForUpdates(bool automatic)
{
    const std::shared_ptr<UI::ParentProvider> parents = parentProvider;
    App::UpdateManager::CheckForUpdates(
        gateway, this, automatic, [parents]() -> QWidget* { return parents->GetParent(); },
        QList<App::IUpdateManagerObserver*>{updateObserver.get()});
}

void Module::Impl::HideAllActiveWindows()
{
    // Without a current update manager there is nothing to hide.
    if (App::IUpdateManager* manager = App::UpdateManager::GetCurrentUpdateManager())
        manager->HideWindows();
}

// Runs inside the aboutToQuit signal, where an exception must not escape into Qt, so errors are
// logged and the quit goes on.
void Module::Impl::RunQuitSequence()
{
    try
    {
        const std::shared_ptr<GlobalHotkeyGuard> guard = hotkeyGuard;
        Core::ScopedFunctionCall hotkeyLock([guard] { guard->Lock(); }, [guard] { guard->Unlock(); });
        // Starts empty and stays so when the gateway is no IExternalStimulusHandler. Declared
        // outside the if, the guard lasts until the feedback step is over.
        Core::ScopedFunctionCall quitGuard;
        if (auto* handler = dynamic_cast<IExternalStimulusHandler*>(gateway.get().get()))
        {
            quitGuard = handler->CreateQuitGuard();
            // Called with the quit guard already in place and before any feedback form can show.
            handler->OnApplicationQuit();
        }
        // The tray stays blocked while the feedback form may show.
        UI::CaptureTrayIconBlockerGuard trayGuard(trayIconBlocker);
        if (terminationRequested)
            LOG(INFO) << __PRETTY_FUNCTION__ << ": the system ends the program; the feedback form is not offered";
        else
            feedbackController->ShouldShowFeedbackDialog();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error.what();
    }
}

// Impl receives this while Module is still being constructed; the action executors use it later,
// once they are called.
Module::Module(const std::shared_ptr<Factory>& factory, const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
               const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
               const std::shared_ptr<App::ILinksOpener>& linksOpener,
               const std::shared_ptr<UI::ParentProvider>& parentProvider,
               const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
               const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
               const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController)
    : m_impl(std::make_unique<Impl>(this, factory, gateway, hotkeyGuard, linksOpener, parentProvider, statisticsManager,
                                    trayIconBlocker, feedbackController))
{
}

// Impl is complete in this file, as unique_ptr needs in order to delete it.
Module::~Module() = default;

void Module::SetHandler(IHandler* /*handler*/)
{
}

bool Module::CanBeDeactivated() const
{
    return true;
}

// This module contributes no capture presets, and it ignores the published storage below as well.
void Module::RegisterCapturePresets(CapturePreset::IStorage& /*storage*/)
{
}

void Module::PublishPresetStorage(const CapturePreset::IStorage& /*storage*/)
{
}

bool Module::CanQuit() const
{
    // Does not hold up a quit; the module's closing work hangs on aboutToQuit instead.
    return true;
}

void Module::ShowSettingsDialog(UI::SettingDialogPage page)
{
    m_impl->ShowSettingsDialog(page);
}

void Module::ShowAboutDialog()
{
    m_impl->ShowAboutDialog();
}

void Module::ShowUpdatesDialog()
{
    m_impl->CheckForUpdates(false);
}

void Module::HideAllActiveWindows()
{
    m_impl->HideAllActiveWindows();
}

// False means no executor has this id. True means one was run, even if it had nothing to do, as
// with the style sheet editor when there is none. An exception from the executor passes through to
// the caller.
bool Module::ProcessAction(const std::string& actionId)
{
    const auto executor = m_impl->actionExecutorMap.constFind(QString::fromStdString(actionId));
    if (executor == m_impl->actionExecutorMap.constEnd())
        return false;
    (*executor)();
    return true;
}

// Activation and deactivation have no work here, because the dialogs open on request.
void Module::DoActivate()
{
}

void Module::DoDeactivate()
{
}
}
