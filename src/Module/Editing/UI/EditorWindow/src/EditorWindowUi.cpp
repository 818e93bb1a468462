/*
 * Builds the window's widgets once, in the constructor, and keeps plain pointers to them that the
 * other methods change later. The two pages and the history panel come in from the caller, the
 * rest is made here, and all of them end up below the central widget, so Qt's parent-child
 * ownership deletes them with the window. The constructor stores the pages' minimum widths and the
 * width of the history column after the style has been applied. FitMinimumWidth works from those
 * stored numbers at each call, so it can narrow the window and later widen it again.
 */
#include "EditorWindowUi.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Narrower than this, the history panel cuts its folder row and its tiles.
constexpr int HISTORY_COLUMN_MIN_WIDTH = 300;

// Passing the owner to the layout's constructor installs the layout on that widget. Use it once
// per widget: Qt does not replace a layout that is already installed.
template <class Layout>
Layout* TightLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QToolButton* Button(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The stretch comes before the buttons, so they gather at the right end in the order of the list.
// Buttons made without a parent get their owner here.
KFrame* ButtonsFrame(QWidget* parent, const char* name, std::initializer_list<QToolButton*> buttons)
{
    auto* frame = new KFrame(parent);
    frame->setObjectName(QLatin1String(name));
    auto* row = TightLayout<QHBoxLayout>(frame);
    row->addStretch();
    for (QToolButton* button : buttons)
    {
        button->setParent(frame);
        row->addWidget(button);
    }
    return frame;
}
}

EditorWindow::UI::UI(EditorWindow* window, std::shared_ptr<Rv::UI::ActionsController::ActionsController> actions,
                     VideoEditorWidget* videoPage, AbstractImageEditor* imagePage, QWidget* historyPanel)
    : window(window)
    , actions(std::move(actions))
    , imageEditorWidget(imagePage)
    , videoEditorWidget(videoPage)
    , historyPanel(historyPanel)
{
    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");

    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName("stackedWidget");
    imagePage->setObjectName("imageEditorWidget");
    videoPage->setObjectName("videoEditorWidget");
    imagePage->setParent(stackedWidget);
    videoPage->setParent(stackedWidget);
    imagePage->SetAllowExportProject(true);
    stackedWidget->addWidget(imagePage);
    stackedWidget->addWidget(videoPage);
    stackedWidget->setCurrentIndex(0);

    hiddenHistoryPanelSpacer = new KFrame(centralWidget);
    hiddenHistoryPanelSpacer->setObjectName("hiddenHistoryPanelSpacer");
    hiddenHistoryPanelSpacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    hiddenHistoryPanelSpacer->hide();

    showHistoryButton = Button(centralWidget, "showHistoryButton");
    showHistoryButton->setCheckable(true);
    showHistoryButton->setChecked(true);
    historyButtonIconLabel = new QLabel(showHistoryButton);
    historyButtonIconLabel->setObjectName("historyButtonIconLabel");
    // The label fills the button, so mouse events have to pass through it for the button to see
    // clicks.
    historyButtonIconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TightLayout<QHBoxLayout>(showHistoryButton)->addWidget(historyButtonIconLabel);
    // Must agree with setChecked(true) above; SetShowHistoryButtonChecked keeps the two in step
    // later.
    Korvel::Util::ApplyWidgetStyle(historyButtonIconLabel, "true", "checked");

    buttonsStackedWidget = new QStackedWidget(centralWidget);
    buttonsStackedWidget->setObjectName("buttonsStackedWidget");
    openInEditorButton = Button(nullptr, "openInEditorButton");
    videoSaveButton = Button(nullptr, "videoSaveButton");
    imageSaveButton = Button(nullptr, "imageSaveButton");
    imageEditorButtonsFrame = ButtonsFrame(buttonsStackedWidget, "imageEditorButtonsFrame", {imageSaveButton});
    videoEditorButtonsFrame =
        ButtonsFrame(buttonsStackedWidget, "videoEditorButtonsFrame", {openInEditorButton, videoSaveButton});
    buttonsStackedWidget->addWidget(imageEditorButtonsFrame);
    buttonsStackedWidget->addWidget(videoEditorButtonsFrame);
    // Both stacks hold the image entry at index 0 and the video entry at index 1, so the same
    // index picks a page and its buttons.
    buttonsStackedWidget->setCurrentIndex(0);

    // The panel's own minimum keeps room for its scroll bar beside the tiles.
    historyPanel->setMinimumWidth(
        std::max({historyPanel->minimumWidth(), historyPanel->minimumSizeHint().width(), HISTORY_COLUMN_MIN_WIDTH}));
    hiddenHistoryPanelSpacer->setFixedWidth(showHistoryButton->sizeHint().width());

    auto* grid = TightLayout<QGridLayout>(centralWidget);
    grid->addWidget(stackedWidget, 0, 0, 2, 1);
    grid->addWidget(showHistoryButton, 0, 1, 1, 1);
    grid->addWidget(hiddenHistoryPanelSpacer, 0, 1, 1, 1);
    grid->addWidget(historyPanel, 0, 1, 1, 1);
    grid->addWidget(buttonsStackedWidget, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    // Button, spacer and panel share cell (0, 1). Lowering the panel keeps it from covering the
    // button.
    historyPanel->lower();
    window->setCentralWidget(centralWidget);

    // Applies the style sheet before the first show, because the minimum widths read below come
    // from it.
    window->ensurePolished();
    // The panel has not been laid out yet: its width is Qt's default for an unshown widget, so the
    // column counts with its own minimum.
    historyColumnWidth =
        historyPanel->testAttribute(Qt::WA_Resized) ? historyPanel->width() : historyPanel->minimumWidth();
    imagePageMinimumWidth = imagePage->minimumWidth();
    videoPageMinimumWidth = videoPage->minimumWidth();
    window->setMinimumWidth(std::max(imagePageMinimumWidth, videoPageMinimumWidth) + historyColumnWidth);
    window->adjustSize();
    window->resize(window->minimumSize());
    Retranslate();
}

// Works from the stored usual widths, not from the current ones, so repeated calls do not shrink
// the pages further. With a history column of 300 and a usual page width of 900, a room of 1000
// gives the page 700, or 750 if its controls need that much; a room of 1400 gives 900 again. A
// room of zero or less changes nothing.
void EditorWindow::UI::FitMinimumWidth(int room)
{
    if (room <= 0)
        return;
    const auto pageMinimum = [&](QWidget* page, int usual) {
        return std::min(usual, std::max(room - historyColumnWidth, page->minimumSizeHint().width()));
    };
    const int image = pageMinimum(imageEditorWidget, imagePageMinimumWidth);
    const int video = pageMinimum(videoEditorWidget, videoPageMinimumWidth);
    imageEditorWidget->setMinimumWidth(image);
    videoEditorWidget->setMinimumWidth(video);
    window->setMinimumWidth(std::max(image, video) + historyColumnWidth);
}

// The buttons keep plain strings, so this has to run again after a language change.
void EditorWindow::UI::Retranslate()
{
    openInEditorButton->setText(QCoreApplication::translate("EditorWindow", "Open in editor"));
    imageSaveButton->setText(QCoreApplication::translate("EditorWindow", "Save"));
    videoSaveButton->setText(QCoreApplication::translate("EditorWindow", "Export"));
}

void EditorWindow::UI::SetShowHistoryButtonChecked(bool checked)
{
    showHistoryButton->setChecked(checked);
    Korvel::Util::ApplyWidgetStyle(historyButtonIconLabel, checked ? "true" : "false", "checked");
}
}
