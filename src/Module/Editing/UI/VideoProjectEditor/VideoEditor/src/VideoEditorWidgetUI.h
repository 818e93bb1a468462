#pragma once

#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

class QFrame;

namespace Korvel::Rv::Module::Editing::UI
{
class PlayerControlWidget;
class PlayerWidget;

// The page's widgets: the player with an empty border frame before it, and the control bar across
// the row beneath both.
class VideoEditorWidget::UI
{
public:
    explicit UI(VideoEditorWidget* page);
    void Retranslate();

    PlayerWidget* player;
    QFrame* playerBorder;
    PlayerControlWidget* playerControl;
};
}
