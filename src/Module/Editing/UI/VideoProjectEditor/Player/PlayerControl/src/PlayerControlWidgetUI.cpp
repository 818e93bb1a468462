/*
 * Builds the control bar's widget tree in the constructor: a row for playback, volume and time, a
 * line, then a row for trimming and sharing. The remove button's frame stands apart from these
 * rows and may hang from another parent, so the destructor deletes it explicitly, while the
 * widgets in the rows go with their Qt parents. Texts are set in one method, which the constructor
 * calls last and which can run again after a change of language.
 */
#include "PlayerControlWidgetUI.h"

#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/MTimelineSlider.h"
#include "Korvel/Rv/Sharing/SharingButtons.h"
#include "RvUiWidgets/ButtonWithPopUpContainer.h"
#include "UtilUI/MaskController.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Looks the text up under the fixed context "PlayerControlWidget", which the translation entries
// must carry too; a text without an entry comes back unchanged.
QString BarText(const char* text)
{
    return QCoreApplication::translate("PlayerControlWidget", text);
}

// Returns the pointer with its concrete type, so a widget can be made, named and stored in one
// expression. Style sheet selectors and findChild depend on these names.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Without this the layout would take its margins and spacing from the current style.
template <class Layout>
Layout* Tight(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}

PlayerControlWidget::UI::UI(PlayerControlWidget* owner, QWidget* floatingParent)
{
    auto* mainLayout = Tight(new QVBoxLayout(owner));

    topControlFrame = Named(new MFrame(owner), "topControlFrame");
    auto* topLayout = Tight(new QHBoxLayout(topControlFrame));
    playButton = Named(new QToolButton(topControlFrame), "playButton");
    volumeSliderControlButton = Named(new Korvel::Rv::UI::ButtonWithPopUpContainer(topControlFrame),
                                      "volumeSliderControlButton");
    // Made without a parent because it belongs in the button's pop-up, not in the row.
    volumeSlider = Named(new QSlider(Qt::Vertical), "volumeSlider");
    volumeSliderControlButton->AppendWidget(volumeSlider);
    currentTimeLabel = Named(new QLabel(topControlFrame), "currentTimeLabel");
    seekSlider = Named(new MTimelineSlider(topControlFrame), "seekSlider");
    seekSlider->setOrientation(Qt::Horizontal);
    estimatedTimeLabel = Named(new QLabel(topControlFrame), "estimatedTimeLabel");
    // The list sets the order in the row. The casts give its elements one common type, without
    // which the loop could not deduce the list's type.
    for (QWidget* widget : {static_cast<QWidget*>(playButton), static_cast<QWidget*>(volumeSliderControlButton),
                            static_cast<QWidget*>(currentTimeLabel), static_cast<QWidget*>(seekSlider),
                            static_cast<QWidget*>(estimatedTimeLabel)})
        topLayout->addWidget(widget);

    horizontalLine = Named(new QFrame(owner), "horizontalLine");

    bottomControlFrame = Named(new MFrame(owner), "bottomControlFrame");
    auto* bottomLayout = Tight(new QHBoxLayout(bottomControlFrame));

    trimFrame = Named(new MFrame(bottomControlFrame), "trimFrame");
    auto* trimLayout = Tight(new QVBoxLayout(trimFrame));
    trimLabel = Named(new QLabel(trimFrame), "trimLabel");
    trimButtonGroup = Named(new MFrame(trimFrame), "trimButtonGroup");
    auto* trimButtonsLayout = Tight(new QHBoxLayout(trimButtonGroup));
    splitButton = Named(new QToolButton(trimButtonGroup), "splitButton");
    // Checkable, so the button keeps an on or off state between clicks.
    splitButton->setCheckable(true);
    undoRedoFrame = Named(new MFrame(trimButtonGroup), "undoRedoFrame");
    auto* undoRedoLayout = Tight(new QHBoxLayout(undoRedoFrame));
    undoButton = Named(new QToolButton(undoRedoFrame), "undoButton");
    redoButton = Named(new QToolButton(undoRedoFrame), "redoButton");
    undoRedoLayout->addWidget(undoButton);
    undoRedoLayout->addWidget(redoButton);
    saveCurrentFrameButton = Named(new QToolButton(trimButtonGroup), "saveCurrentFrameButton");
    trimButtonsLayout->addWidget(splitButton);
    trimButtonsLayout->addWidget(undoRedoFrame);
    trimButtonsLayout->addWidget(saveCurrentFrameButton);
    // Takes up the spare width, so the buttons stay together instead of spreading out.
    trimButtonsLayout->addStretch();
    trimLayout->addWidget(trimLabel);
    trimLayout->addWidget(trimButtonGroup);

    shareFrame = Named(new MFrame(bottomControlFrame), "shareFrame");
    auto* shareLayout = Tight(new QVBoxLayout(shareFrame));
    shareLabel = Named(new QLabel(shareFrame), "shareLabel");
    shareButtonsStack = Named(new QStackedWidget(shareFrame), "shareButtonsStack");
    shareVideoButtons = Named(new Korvel::Rv::UI::SharingButtonsRow(shareButtonsStack), "shareVideoButtons");
    shareAudioButtons = Named(new Korvel::Rv::UI::SharingButtonsRow(shareButtonsStack), "shareAudioButtons");
    // The first page added becomes the current one, so the stack starts on the video row at index
    // 0; sound is index 1.
    shareButtonsStack->addWidget(shareVideoButtons);
    shareButtonsStack->addWidget(shareAudioButtons);
    shareLayout->addWidget(shareLabel);
    shareLayout->addWidget(shareButtonsStack);

    bottomLayout->addWidget(trimFrame);
    bottomLayout->addWidget(shareFrame);
    bottomLayout->addStretch();

    mainLayout->addWidget(topControlFrame);
    mainLayout->addWidget(horizontalLine);
    mainLayout->addWidget(bottomControlFrame);

    // The remove button floats over the area the bar was put in. Without such an area it stays
    // inside the bar rather than becoming a window of its own.
    auto* removeFrame = Named(new MFrame(nullptr), "playerControlRemoveButtonFrame");
    removeFrame->setParent(floatingParent ? floatingParent : owner);
    // An explicit hide keeps the frame hidden when its parent is shown. No layout holds the frame,
    // so its position has to be set separately.
    removeFrame->hide();
    auto* mask = new Korvel::Rv::UI::Util::MaskController(removeFrame);
    removeFrame->installEventFilter(mask);
    auto* removeLayout = Tight(new QVBoxLayout(removeFrame));
    removeButton = Named(new QToolButton(removeFrame), "removeButton");
    removeButton->setEnabled(false);
    removeLayout->addWidget(removeButton);
    playerControlRemoveButtonFrame = removeFrame;

    // Has to come last: it dereferences widget pointers that are null until the code above fills
    // them.
    Retranslate();
}

PlayerControlWidget::UI::~UI()
{
    // Both are guarded pointers: if the object has already been deleted, data() gives null and the
    // delete does nothing.
    delete floatingParentWatcher.data();
    delete playerControlRemoveButtonFrame.data();
}

// Also resets both time labels to "00:00", so a caller already showing real times must write them
// again afterwards.
void PlayerControlWidget::UI::Retranslate()
{
    trimLabel->setText(BarText("Trim"));
    shareLabel->setText(BarText("Fast share"));
    currentTimeLabel->setText(BarText("00:00"));
    estimatedTimeLabel->setText(BarText("00:00"));
    saveCurrentFrameButton->setToolTip(BarText("Save a video frame"));
    volumeSliderControlButton->setToolTip(BarText("Volume"));
    playButton->setToolTip(BarText("Play/Pause"));
    splitButton->setToolTip(BarText("Split video"));
    removeButton->setToolTip(BarText("Remove selected part of the video"));
}
}
