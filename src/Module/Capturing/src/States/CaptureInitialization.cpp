/*
 * Prepares one recording: it picks the inputs, creates the project, initialises the capture engine
 * and then starts the monitor and the duration limiter. The outcome is a code that tells the
 * caller to go on, to try again in another way or to give up; the retry itself is not made here. A
 * failure in the engine stage drops the project just created, so that another run starts without
 * it. Alerts run their own event loop, which is why little is done after one closes.
 */
#include "States/CaptureInitialization.h"

#include "Capture/CaptureMonitor.h"
#include "Capture/ErrorInfo.h"
#include "Capture/ICaptureController.h"
#include "Capture/Messages.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/Proc/CodecFactoryException.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureInputs.h"
#include "Korvel/Rv/Project/DefaultProjectName.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"

#include <QCoreApplication>
#include <QPushButton>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
constexpr int READY = CaptureInitialization::Ready;
constexpr int RETRY_AFTER_VIDEO_FAILURE = CaptureInitialization::RetryAfterVideoFailure;
constexpr int RETRY_WITHOUT_CAMERA = CaptureInitialization::RetryWithoutWebCamera;
constexpr int GIVE_UP = CaptureInitialization::GiveUp;

QString Tr(const char* text)
{
    return QCoreApplication::translate("CaptureControllerWrapper", text);
}

// The texts hold paths and names from outside (the results folder the user chose): they are shown
// as plain text, so that no markup in them is ever rendered.
void ShowError(const CapturingServices& services, const QString& text)
{
    Util::AlertBox alert(Util::AlertBox::Error, Tr("Error!"), text, QMessageBox::NoButton,
                         services.parentProvider->GetParent());
    alert.setTextFormat(Qt::PlainText);
    alert.Exec();
}

// The File Preferences answer opens the Files page, while the state that asked is still current:
// `services` belong to it and may be gone after the alert's event loop.
void ShowResultsFolderAlert(const CapturingServices& services, const std::function<bool()>& current)
{
    Util::AlertBox alert(Util::AlertBox::Error, QString(), Messages::GetInvalidDestinationPathMessage(),
                         QMessageBox::Ok | QMessageBox::Cancel, services.parentProvider->GetParent());
    alert.button(QMessageBox::Ok)->setText(Tr("File Preferences"));
    const int answer = alert.Exec();
    // An empty `current` means there is no check to make, and the answer is followed.
    if (current && !current())
    {
        LOG(WARNING) << "the recording state ended while the results folder alert was open; nothing is opened";
        return;
    }
    if (answer == QMessageBox::Ok)
        services.linksManager->OpenUrl("rvm://ShowSettingsDialog/Files");
}

// The camera failed to start: true when the user goes on without it.
bool AskContinueWithoutCamera(const CapturingServices& services, const QString& text)
{
    Util::AlertBox alert(Util::AlertBox::Error, QString(), text, QMessageBox::NoButton,
                         services.parentProvider->GetParent());
    QAbstractButton* goOn = alert.addButton(Tr("Continue Without Camera"), QMessageBox::YesRole);
    alert.addButton(Tr("Stop Capture"), QMessageBox::NoRole);
    alert.Exec();
    // The clicked button is compared because the result of Exec() does not identify custom
    // buttons. Anything but the first button, also closing the alert, counts as stopping.
    return alert.clickedButton() == goOn;
}

QString ProjectPathOf(const IProject::Exception& error)
{
    // The path is optional information on the exception; without it the pointer is null and the
    // message shows an empty path.
    const std::string* path = boost::get_error_info<TagFilename>(error);
    return QString::fromStdString(path ? *path : std::string());
}
}

int CaptureInitialization::Run(int mode, const CaptureSettings& settings, bool silent)
{
    std::vector<Provider> inputs;
    // `mode` is tested as a bit set. With WithoutWebCamera set, a microphone and a camera leave
    // only the microphone in `inputs`; `settings` itself is passed on unchanged.
    for (const Provider& input :
         CreateProvidersFromSettings(settings, services.audioController.get(), services.deviceMonitor.get()))
        if (!((mode & WithoutWebCamera) && input.type == WebCamera))
            inputs.push_back(input);

    // Creating the project has its own try block: when it fails there is no new project to drop,
    // unlike in the handlers of the second block.
    try
    {
        const ioPath folder(services.pathsSettings->GetResultsFolderPath().toStdString());
        services.projectManager->CreateProject(folder, GetDefaultProjectName(), std::string());
    }
    catch (const IProject::ProjectAlreadyExistsException& error)
    {
        ShowError(services, Tr("The project %1 already exists").arg(ProjectPathOf(error)));
        return GIVE_UP;
    }
    catch (const IProject::CanNotCreateDirForProjectException&)
    {
        ShowResultsFolderAlert(services, current);
        return GIVE_UP;
    }
    catch (const IProject::CanNotCreateProjectFileException&)
    {
        ShowError(services, Messages::GetInvalidDestinationPathMessage());
        return GIVE_UP;
    }

    try
    {
        const auto project = services.projectManager->GetCurrentProject();
        services.captureController->Initialize(project, settings, inputs, CaptureMode(0));
        // The monitor gets the same filtered list as the engine, so a camera that was left out is
        // not watched either. It starts only after Initialize() has succeeded.
        monitor.StartMonitoring(inputs, project->GetFilePath());
        // A limit of zero or less registers nothing, even when `limited` is set. Registration
        // comes before the limiter starts monitoring, which happens with or without a limit.
        if (limited && limit.count() > 0)
            services.durationLimiter->RegisterLimit(CaptureLimitInfo{UserDurationLimit, limit});
        services.durationLimiter->StartMonitoring(services.captureController.get());
        return READY;
    }
    catch (const ICaptureControllerEx::InitException&)
    {
        // Dropped before any question is asked, so no project is left over while an alert is open
        // or when the caller runs this again.
        services.projectManager->DropProject(false);
        const ErrorInfo info = GetErrorInfoFromException(std::current_exception());
        // This code is answered without an alert; the caller learns of the failure only from the
        // returned value.
        if (info.code == 2)
            return RETRY_AFTER_VIDEO_FAILURE;
        if (info.code == 5)
        {
            // A silent start skips the question and goes on without the camera. After the alert
            // only a code is returned and `services` is not touched, since it may be gone by then.
            if (silent || AskContinueWithoutCamera(services, QString::fromStdString(info.message)))
                return RETRY_WITHOUT_CAMERA;
            return GIVE_UP;
        }
        ShowError(services, QString::fromStdString(info.message));
        return GIVE_UP;
    }
    catch (const Proc::CodecFactoryException& error)
    {
        // The full diagnostic goes to the log, also for a silent start; the alert shows just the
        // short message.
        LOG(ERROR) << "Failed to created encoder, error info: " << boost::diagnostic_information(error, true);
        services.projectManager->DropProject(false);
        if (!silent)
            ShowError(services, QString::fromStdString(GetErrorInfoFromException(std::current_exception()).message));
        return GIVE_UP;
    }
    catch (...)
    {
        // Anything else must not reach the event loop: it is reported like any failed start.
        const ErrorInfo info = GetErrorInfoFromException(std::current_exception());
        LOG(ERROR) << "the capture engine could not be prepared: " << info.message;
        // The exception may also come from the monitor or the limiter after the engine was
        // initialised; the project is dropped in that case too.
        services.projectManager->DropProject(false);
        if (!silent)
            ShowError(services, QString::fromStdString(info.message));
        return GIVE_UP;
    }
}
}
