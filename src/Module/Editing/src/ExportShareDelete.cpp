// The editing module's export, share and delete of the current file, and its return to normal
// when an export or a share ends.

#include "EditingImpl.h"

#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Editing/UI/EditorBox.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Editing
{
namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("Editing", text);
}
}

void Editing::Impl::StartBusySpan()
{
    deactivationAllowed = false;
    trayIconBlockerGuard = std::make_unique<Rv::UI::CaptureTrayIconBlockerGuard>(trayIconBlocker);
    QObject::disconnect(hotkeyTriggeredConnection);
}

void Editing::Impl::EndBusySpan()
{
    // The hotkeys are the editor's again only while it is in front.
    if (owner->IsActivated())
        LinkGlobalHotkeyManager();
    trayIconBlockerGuard.reset();
    deactivationAllowed = true;
}

void Editing::Impl::OnSaveButtonClicked()
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Save";
    UI::EditorWindow* window = editorWindow.data();
    if (!window)
        return;
    ConvertationContext context = window->GetConvertationContext();
    if (context.video)
        context.video->project = projectManager->GetCurrentProject();
    const std::weak_ptr<int> alive = lifetime;
    QCoreApplication::processEvents();
    if (alive.expired())
        return;
    Export request{++exportRequests, nullptr};
    if (const std::shared_ptr<std::function<void()>> armed = std::exchange(armedAction, nullptr))
        request.pendingAction = std::move(*armed);
    // The converter serves one export at a time and refuses another one at once: the running
    // export, and the request waiting for it, go on undisturbed.
    const bool refused = runningExport.has_value();
    const bool waiting = static_cast<bool>(request.pendingAction);
    startingExport = request.id;
    if (refused)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": an export runs already; this one will be refused";
    else
        runningExport = std::move(request);
    convertingManager.ConvertFile(context);
    if (alive.expired())
        return;
    startingExport = 0;
    if (refused && waiting)
        TellExportDidNotFinish();
}

void Editing::Impl::OnConvertDialogOpened()
{
    StartBusySpan();
    externalStimulusHandler->BlockDialogActions();
}

void Editing::Impl::OnConvertDialogShowAborted()
{
    // A dialog closed while an export runs: that export keeps the module busy until it ends.
    if (runningExport)
        return;
    externalStimulusHandler->UnblockDialogActions();
    EndBusySpan();
}

// The converter takes care of its own partial output; nothing is deleted by path here, since
// a failed start may name a file the conversion never made.
void Editing::Impl::OnConvertingFinished(const ConvertationContext& context, IConverterObserver::StopReason reason)
{
    const int ended = startingExport ? startingExport : runningExport ? runningExport->id : 0;
    if (!runningExport || ended != runningExport->id)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the end of a refused export (reason " << reason
                     << "); the running export goes on";
        return;
    }
    const std::function<void()> waiting = std::move(runningExport->pendingAction);
    runningExport.reset();
    const std::weak_ptr<int> alive = lifetime;
    if (UI::EditorWindow* window = editorWindow.data())
    {
        window->OnFinishConvertation(QString::fromStdString(context.target.utf8string()),
                                     reason == IConverterObserver::Finished);
        if (alive.expired())
            return;
        if (reason == IConverterObserver::Finished && convertationSettings->IsDeleteProjectAfterConversion() &&
            editorWindow)
            editorWindow->RemoveProject(QString::fromStdString(context.source.utf8string()));
        if (alive.expired())
            return;
    }
    convertingManager.Reset();
    externalStimulusHandler->UnblockDialogActions();
    EndBusySpan();
    if (!waiting)
        return;
    // Only an export that ended well saved the trims; after any other end the editor stays on
    // the recording with them.
    if (reason == IConverterObserver::Finished)
        waiting();
    else
        TellExportDidNotFinish();
}

void Editing::Impl::TellExportDidNotFinish()
{
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": the export did not finish; the waiting request is dropped";
    auto* box = new Korvel::Util::AlertBox(Korvel::Util::AlertBox::Warning, QString(),
                                           Tr("The export did not finish. Your changes are kept, and the editor "
                                              "stays open."),
                                           QMessageBox::Ok, parentProvider->GetParent());
    box->setObjectName("exportNotFinishedAlert");
    UI::ExecEditorBox(box, hotkeyGuard.get());
}

void Editing::Impl::OnShareRequested(Service::Sharing::Type type)
{
    UI::EditorWindow* window = editorWindow.data();
    if (!window)
        return;
    const QString path = window->GetCurrentProjectPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
    {
        // Deleted or moved since it was opened: nothing to share.
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the file to share is gone: " << path.toStdString();
        auto* box = new Korvel::Util::AlertBox(Korvel::Util::AlertBox::Warning, QString(),
                                               Tr("The file no longer exists. It may have been moved or deleted."),
                                               QMessageBox::Ok, parentProvider->GetParent());
        UI::ExecEditorBox(box, hotkeyGuard.get());
        return;
    }
    StartBusySpan();
    LinkSharingManager();
    sharedFilePath = path;
    const Korvel::ioPath file(path.toUtf8().toStdString());
    if (projectManager->IsImageProject(file))
    {
        sharingManager->ShareFile(file, type);
        return;
    }
    const ConvertationContext context = window->GetConvertationContext();
    Service::Sharing::SharingManager::CutIntervals cuts;
    if (context.video)
        cuts = context.video->cuts;
    else
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": VideoContext lost";
    sharingManager->ShareFile(context.source, type, cuts);
}

void Editing::Impl::OnFinishSharing(bool success, Service::Sharing::Type type)
{
    QObject::disconnect(sharingFinishedConnection);
    sharingFinishedConnection = QMetaObject::Connection();
    const QString shared = std::exchange(sharedFilePath, QString());
    // A successful share to the maker's cloud keeps the recording.
    if (success && convertationSettings->IsDeleteProjectAfterConversion() && type != Service::Sharing::Type::KorvelCloud && editorWindow &&
        !shared.isEmpty())
        editorWindow->RemoveProject(shared);
    EndBusySpan();
}

void Editing::Impl::DeleteProject(const QString& path)
{
    const std::weak_ptr<int> alive = lifetime;
    auto* box = new Korvel::App::ConfirmationAlertBox(
        settingsManager, Korvel::Util::AlertBox::Question, QString(), Tr("The recording will be permanently deleted."),
        QMessageBox::Ok | QMessageBox::Cancel, parentProvider->GetParent());
    box->SetConfirmationId("remove_current_project");
    box->SetConfirmationText(Tr("Always delete"));
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->setText(Tr("Delete"));
    const QMessageBox::StandardButton answer = UI::ExecEditorBox(box, hotkeyGuard.get());
    if (answer != QMessageBox::Ok || alive.expired() || !editorWindow)
        return;
    editorWindow->RemoveProject(path);
}
}
