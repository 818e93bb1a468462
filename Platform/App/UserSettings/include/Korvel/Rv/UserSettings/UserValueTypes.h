#pragma once

#include <QString>

#include <cstdint>

namespace Korvel::Rv
{
// What happens when a recording or screenshot started by a fast-capture preset is done.
enum OpenActionForFastCapture : std::int32_t
{
    OpenEditor = 0,
    ShowInFolder = 1,
    CopyToClipboard = 2,
    SaveAndNotify = 3,
};

// The sounds the program plays to tell the user something.
enum class SoundNotificationType : std::int32_t
{
    Success = 0,
    Error = 1,
    FrameSaved = 2,
};

// File formats of screenshots, as stored (lower case, without the dot).
namespace ScreenshotFormat
{
inline const QString PNG = QStringLiteral("png");
inline const QString BMP = QStringLiteral("bmp");
inline const QString JPG = QStringLiteral("jpg");
}
}
