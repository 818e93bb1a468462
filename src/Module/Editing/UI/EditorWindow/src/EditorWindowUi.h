#pragma once

#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;
class KFrame;

namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The window's widget tree, built in code: the page stack in the left column, the history panel
// (or its spacer) with its show button in the right one, the export buttons over the lower right.
class EditorWindow::UI
{
public:
    UI(EditorWindow* window, std::shared_ptr<Rv::UI::ActionsController::ActionsController> actions,
       VideoEditorWidget* videoPage, AbstractImageEditor* imagePage, QWidget* historyPanel);

    void Retranslate();
    void SetShowHistoryButtonChecked(bool checked);
    // Keeps the window's minimum width within `room` (the width the window may have on its
    // screen) when its usual minimum is wider: the pages give up what the screen lacks, down to
    // the width their own controls need, and have their usual minimum back on a screen wide enough.
    void FitMinimumWidth(int room);

    EditorWindow* window;
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> actions;
    QWidget* centralWidget = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    AbstractImageEditor* imageEditorWidget = nullptr;
    VideoEditorWidget* videoEditorWidget = nullptr;
    QWidget* historyPanel = nullptr;
    KFrame* hiddenHistoryPanelSpacer = nullptr;
    QToolButton* showHistoryButton = nullptr;
    QLabel* historyButtonIconLabel = nullptr;
    QStackedWidget* buttonsStackedWidget = nullptr;
    KFrame* videoEditorButtonsFrame = nullptr;
    QToolButton* openInEditorButton = nullptr;
    QToolButton* videoSaveButton = nullptr;
    KFrame* imageEditorButtonsFrame = nullptr;
    QToolButton* imageSaveButton = nullptr;

private:
    // The usual minimum widths of the two pages (their style's) and the width of the history
    // column that the window's minimum width is made of.
    int imagePageMinimumWidth = 0;
    int videoPageMinimumWidth = 0;
    int historyColumnWidth = 0;
};
}
