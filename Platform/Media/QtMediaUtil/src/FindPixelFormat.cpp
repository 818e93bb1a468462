#include <Korvel/Util/FindPixelFormat.h>

#include <QtGlobal>

namespace Korvel::Util
{
// The 32-bit QImage formats are native-endian words; the table gives their little-endian bytes.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the 32-bit format table assumes little-endian pixels");

PixFmt FindPixelFormat(QImage::Format format)
{
    switch (format)
    {
    case QImage::Format_RGB888:
        return PIX_FMT_RGB24;
    case QImage::Format_BGR888:
        return PIX_FMT_BGR24;
    case QImage::Format_Grayscale8:
        return PIX_FMT_GRAY8;
    case QImage::Format_ARGB32:
        return PIX_FMT_BGRA;
    case QImage::Format_RGB32:
        return PIX_FMT_BGR0;
    case QImage::Format_RGBA8888:
        return PIX_FMT_RGBA;
    case QImage::Format_RGBX8888:
        return PIX_FMT_RGB0;
    default:
        return PIX_FMT_NONE;
    }
}
}
