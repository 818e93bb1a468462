#pragma once

#include <Korvel/PixFmt.h>

#include <QImage>

namespace Korvel::Util
{
// The frame pixel format whose bytes are laid out exactly like a QImage format's pixels:
//   Format_RGB888 -> PIX_FMT_RGB24, Format_BGR888 -> PIX_FMT_BGR24, Format_Grayscale8 -> PIX_FMT_GRAY8,
//   Format_ARGB32 -> PIX_FMT_BGRA, Format_RGB32 -> PIX_FMT_BGR0, Format_RGBA8888 -> PIX_FMT_RGBA,
//   Format_RGBX8888 -> PIX_FMT_RGB0.
// Every other format, the premultiplied ones included, gives PIX_FMT_NONE (-1): convert the
// image to Format_ARGB32 first.
PixFmt FindPixelFormat(QImage::Format format);
}
