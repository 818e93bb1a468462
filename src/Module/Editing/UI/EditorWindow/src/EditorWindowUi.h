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
};
}
