#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/SharingType.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QHideEvent;

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
class PathsSettings;
namespace UI
{
class CaptureTrayIconBlocker;
}
}

namespace Korvel::Rv::Module::Editing::UI
{
// The editor window's page for screenshots, as the window sees it: the page's actions for the
// window's menus, loading and unloading one screenshot, exporting it through a save dialog, and
// the page's signals. Derived pages get the save dialog and the export permission from here.
class AbstractImageEditor : public QWidget
{
    Q_OBJECT
public:
    // The tray icon blocker may be empty; the paths settings and the hotkey guard may not
    // (std::logic_error).
    AbstractImageEditor(const std::shared_ptr<PathsSettings>& pathsSettings,
                        const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                        const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                        QWidget* parent = nullptr);
    ~AbstractImageEditor() override;

    // The undo and the redo action of the page, for the window's menus.
    virtual QList<QAction*> GetUndoRedoActions() const = 0;
    virtual QList<QAction*> GetEditActions() const = 0;
    virtual bool LoadProject(const QString& path) = 0;
    virtual void UnloadProject() = 0;
    virtual bool IsProjectLoaded() const = 0;
    // True when the screenshot was exported.
    virtual bool ExportProjectWithDialog() = 0;
    // Hides the page's dialogs and popups.
    virtual void HideChildWindows() = 0;

    // Whether the page may export its screenshot; true at first.
    bool GetAllowExportProject() const;
    void SetAllowExportProject(bool allow);

signals:
    void ReloadProjectRequested();
    void BeforeExportProject();
    void AfterExportProject(const QString& outputFilePath);
    void ShareRequested(Korvel::Rv::Service::Sharing::Type type);

protected:
    // Asks for the file to export to with a modal save dialog over the page (the name filter,
    // the filter to select and the file name to propose; empty ones keep the dialog's defaults).
    // While it runs the global hotkeys are locked and the tray icon is blocked, and hiding the
    // page closes it. Returns the chosen path as the dialog gave it (no extension is added), or
    // an empty text when the user chose nothing. The folder of an accepted dialog is remembered
    // and is where the next dialog starts. The page may be destroyed while the dialog runs: the
    // caller checks that it still lives before it touches its members.
    QString GetExportFilePathWithDialog(const QString& nameFilter, const QString& selectedNameFilter,
                                        const QString& fileName);
    // The guard that the page's boxes hold the global hotkeys with while they run.
    std::shared_ptr<GlobalHotkeyGuard> GetHotkeyGuard() const;

    void hideEvent(QHideEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
