#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"

#include <Common/RunFileDialog.h>
#include <Korvel/Core/ScopedFunctionCall.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/GlobalHotkeyGuard.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <UtilUI/CaptureTrayIconBlocker.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

#include <functional>

namespace Korvel::Rv::Module::Editing::UI
{
struct AbstractImageEditor::Impl
{
    Impl(const std::shared_ptr<PathsSettings>& paths, const std::shared_ptr<GlobalHotkeyGuard>& hotkeys,
         const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& tray)
        : pathsSettings(paths)
        , hotkeyGuard(hotkeys)
        , trayIconBlocker(tray)
    {
    }

    // The folder the save dialog starts in: the last one exported to while it exists.
    QString StartFolder() const
    {
        const QString last = pathsSettings->GetLastExportedScreenshotFolderPath();
        if (!last.isEmpty() && QDir(last).exists())
            return last;
        return pathsSettings->GetScreenshotsFolderPath();
    }

    bool allowExport = true;
    std::function<void()> hideCallback;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> trayIconBlocker;
};

AbstractImageEditor::AbstractImageEditor(const std::shared_ptr<PathsSettings>& pathsSettings,
                                         const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                                         const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                                         QWidget* parent)
    : QWidget(parent)
    , m_impl(new Impl(pathsSettings, hotkeyGuard, trayIconBlocker))
{
}

AbstractImageEditor::~AbstractImageEditor() = default;

bool AbstractImageEditor::GetAllowExportProject() const
{
    return m_impl->allowExport;
}

void AbstractImageEditor::SetAllowExportProject(bool allow)
{
    m_impl->allowExport = allow;
}

std::shared_ptr<GlobalHotkeyGuard> AbstractImageEditor::GetHotkeyGuard() const
{
    return m_impl->hotkeyGuard.get();
}

QString AbstractImageEditor::GetExportFilePathWithDialog(const QString& nameFilter, const QString& selectedNameFilter,
                                                         const QString& fileName)
{
    // Copies: the guards outlive the page if it is destroyed while the dialog runs. The tray is
    // unblocked before the hotkeys are unlocked.
    const std::shared_ptr<GlobalHotkeyGuard> hotkeys = m_impl->hotkeyGuard.get();
    const Korvel::Core::ScopedFunctionCall hotkeyLock([hotkeys] { hotkeys->Lock(); }, [hotkeys] { hotkeys->Unlock(); });
    const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> tray = m_impl->trayIconBlocker;
    const Korvel::Core::ScopedFunctionCall trayBlock(
        [tray] {
            if (tray)
                tray->Block();
        },
        [tray] {
            if (tray)
                tray->Unblock();
        });
    const std::shared_ptr<PathsSettings> paths = m_impl->pathsSettings.get();

    // On the heap: a child of the page goes with the page if the page is destroyed meanwhile.
    QPointer<QFileDialog> dialog(new QFileDialog(this, QCoreApplication::translate("ImageProjectEditor", "Save File"),
                                                 m_impl->StartFolder(), nameFilter));
    std::unique_ptr<QFileDialog> ownedDialog(dialog.data());
    if (!selectedNameFilter.isEmpty())
        dialog->selectNameFilter(selectedNameFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    if (!fileName.isEmpty())
        dialog->selectFile(fileName);

    const QPointer<AbstractImageEditor> alive(this);
    m_impl->hideCallback = [dialog] {
        if (dialog)
            dialog->close();
    };
    const int result = RunFileDialog(*dialog);
    // The dialog ran its own event loop: the page, and the dialog with it, may be gone.
    if (!dialog)
        (void)ownedDialog.release();
    if (!alive)
        return QString();
    m_impl->hideCallback = nullptr;
    if (!dialog)
        return QString();

    const QString chosen = dialog->selectedFiles().value(0);
    if (result != QDialog::Accepted || chosen.isEmpty())
        return QString();
    paths->SetLastExportedScreenshotFolderPath(dialog->directory().absolutePath());
    return chosen;
}

void AbstractImageEditor::hideEvent(QHideEvent* event)
{
    // From a copy: the callback may clear the stored one.
    if (const std::function<void()> callback = m_impl->hideCallback)
        callback();
    QWidget::hideEvent(event);
}
}
