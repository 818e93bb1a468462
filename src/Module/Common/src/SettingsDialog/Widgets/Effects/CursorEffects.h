#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace Korvel::Rv
{
class CaptureCursorSettings;
}

namespace Korvel::Rv::UI
{
// The cursor, click and click-sound values that the Effects page shows.
struct CursorEffects
{
    bool cursorEnabled = true;
    bool cursorHighlightEnabled = false;
    bool clicksHighlightEnabled = false;
    bool useClickSounds = false;
    QColor cursorHighlightColor;
    QColor leftClicksHighlightColor;
    QColor rightClicksHighlightColor;
    int cursorHighlightSize = 0;
    QStringList customClickDownSoundList;
    QString customClickDownSound;
};

// The values the settings object holds now.
CursorEffects ReadCursorEffects(const CaptureCursorSettings& settings);
}
