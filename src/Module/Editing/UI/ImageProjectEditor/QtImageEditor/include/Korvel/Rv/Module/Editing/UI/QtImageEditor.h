#pragma once

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"

#include <Korvel/PropagateConstPtr.h>

namespace Korvel::Rv::Module::Editing::UI
{
// The screenshot page of the editor window: one screenshot in a zoomable view, the zoom
// controls, the export to PNG, BMP or JPG through the save dialog, and the share buttons of the
// image targets. Without a screenshot the zoom and share controls are disabled, and so are the
// zoom shortcuts; a shortcut is also off at the limit its button stops at. The page has no
// editing tools: its undo and redo actions are always disabled.
class QtImageEditor : public AbstractImageEditor
{
    Q_OBJECT
public:
    QtImageEditor(const std::shared_ptr<PathsSettings>& pathsSettings,
                  const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                  const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker, QWidget* parent = nullptr);
    ~QtImageEditor() override;

    QList<QAction*> GetUndoRedoActions() const override;
    QList<QAction*> GetEditActions() const override;
    // Shows the screenshot at the automatic zoom (fit, never above 100 %). A file that is
    // missing or holds no picture leaves the page as it was and answers false.
    bool LoadProject(const QString& path) override;
    void UnloadProject() override;
    bool IsProjectLoaded() const override;
    // Asks for a file and writes the screenshot in the format its suffix names; an error the
    // writer explains is shown in an alert box, which hiding the page closes.
    bool ExportProjectWithDialog() override;
    void HideChildWindows() override;

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
