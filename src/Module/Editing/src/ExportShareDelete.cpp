// The editing module's export, share and delete of the current file, and its return to normal
// when an export or a share ends.

#include "EditingImpl.h"

#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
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
    QCoreApplication::processEvents();
    convertingManager.ConvertFile(context);
}

void Editing::Impl::OnConvertDialogOpened()
{
    StartBusySpan();
    externalStimulusHandler->BlockDialogActions();
}

void Editing::Impl::OnConvertDialogShowAborted()
{
    externalStimulusHandler->UnblockDialogActions();
    EndBusySpan();
}

// The converter takes care of its own partial output; nothing is deleted by path here, since
// a failed start may name a file the conversion never made.
void Editing::Impl::OnConvertingFinished(const ConvertationContext& context, IConverterObserver::StopReason reason)
{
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
    if (pendingAction)
    {
        const std::function<void()> run = std::move(pendingAction);
        pendingAction = nullptr;
        run();
    }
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
        Korvel::Util::AlertBox box(Korvel::Util::AlertBox::Warning, QString(),
                                   Tr("The file no longer exists. It may have been moved or deleted."),
                                   QMessageBox::Ok, parentProvider->GetParent());
        box.Exec();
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
    Korvel::App::ConfirmationAlertBox box(settingsManager, Korvel::Util::AlertBox::Question, QString(),
                                          Tr("The recording will be permanently deleted."),
                                          QMessageBox::Ok | QMessageBox::Cancel, parentProvider->GetParent());
    box.SetConfirmationId("remove_current_project");
    box.SetConfirmationText(Tr("Always delete"));
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(Tr("Delete"));
    if (box.Exec() != QMessageBox::Ok || alive.expired() || !editorWindow)
        return;
    editorWindow->RemoveProject(path);
}
}
