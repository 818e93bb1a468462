#pragma once

#include "Korvel/Rv/Module/Editing/UI/PlayerControlLogic.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerControlWidget.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include <QPoint>
#include <QPointer>

class MFrame;
class MTimelineSlider;
class QFrame;
class QLabel;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace Korvel::Rv::UI
{
class ButtonWithPopUpContainer;
class SharingButtonsRow;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The control bar's widgets, named for the style sheet, with the logic that drives them.
class PlayerControlWidget::UI
{
public:
    // `floatingParent` receives the remove button's frame.
    UI(PlayerControlWidget* owner, QWidget* floatingParent);
    ~UI();

    void Retranslate();

    MFrame* topControlFrame = nullptr;
    QToolButton* playButton = nullptr;
    Korvel::Rv::UI::ButtonWithPopUpContainer* volumeSliderControlButton = nullptr;
    QSlider* volumeSlider = nullptr;
    QLabel* currentTimeLabel = nullptr;
    MTimelineSlider* seekSlider = nullptr;
    QLabel* estimatedTimeLabel = nullptr;
    QFrame* horizontalLine = nullptr;
    MFrame* bottomControlFrame = nullptr;
    MFrame* trimFrame = nullptr;
    QLabel* trimLabel = nullptr;
    MFrame* trimButtonGroup = nullptr;
    QToolButton* splitButton = nullptr;
    MFrame* undoRedoFrame = nullptr;
    QToolButton* undoButton = nullptr;
    QToolButton* redoButton = nullptr;
    QToolButton* saveCurrentFrameButton = nullptr;
    MFrame* shareFrame = nullptr;
    QLabel* shareLabel = nullptr;
    QStackedWidget* shareButtonsStack = nullptr;
    Korvel::Rv::UI::SharingButtonsRow* shareVideoButtons = nullptr;
    Korvel::Rv::UI::SharingButtonsRow* shareAudioButtons = nullptr;
    // Lives among the floating parent's children; the parent may delete it first.
    QPointer<MFrame> playerControlRemoveButtonFrame;
    QToolButton* removeButton = nullptr;
    // Watches the floating parent's geometry for as long as the bar lives.
    QPointer<QObject> floatingParentWatcher;

    PlayerControlLogic logic;
    QPointer<PlayerWidget> player;
    QPoint timeEditOffset;
};
}
