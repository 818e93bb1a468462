#pragma once

#include <QImage>
#include <QString>

namespace Korvel::PhotoUtil::Testing
{
// Writes one width x height picture of FFmpeg's test source to `path`; the extension picks the
// format. Runs the ffmpeg program (argument list, no shell); false when it failed.
bool MakeImageWithFfmpeg(const QString& path, int width, int height);

// A small picture with fully and partly transparent pixels and an odd width.
QImage TransparentSample();

// Loads the media core's plug-ins once per process (the effect-IO readers).
void InitializeMediaCore();
}
