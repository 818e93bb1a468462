#pragma once

#include <QString>

// Identifiers of the program's global hotkeys. A fast-preset hotkey has the preset's identifier.
namespace Korvel::Rv::Hotkey
{
inline const QString CAPTURE_START_STOP = QStringLiteral("captureStartStop");
inline const QString CAPTURE_PAUSE_RESUME = QStringLiteral("capturePauseResume");
inline const QString TAKE_SCREENSHOT = QStringLiteral("takeScreenshot");
inline const QString STREAMING_START_STOP = QStringLiteral("streamingStartStop");
inline const QString SHOW_HIDE_OVERLAYS = QStringLiteral("showHideOverlays");
}
