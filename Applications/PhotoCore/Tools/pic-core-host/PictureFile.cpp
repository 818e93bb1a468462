/*
 * Wraps the engine's pixels in a QImage and lets Qt encode them as PNG. The pixel format is
 * matched first, so an unsupported one throws before a file is touched.
 */
#include "PictureFile.h"

#include <QImage>
#include <QString>

#include <stdexcept>

namespace PicCoreHost
{
namespace
{
QImage::Format QtFormatOf(Korvel::PixFmt format)
{
    switch (format)
    {
    case Korvel::PIX_FMT_RGB24: return QImage::Format_RGB888;
    // Blue, green, red, alpha in memory: Qt's 32-bit formats on a little-endian machine.
    case Korvel::PIX_FMT_BGRA: return QImage::Format_ARGB32;
    case Korvel::PIX_FMT_BGR0: return QImage::Format_RGB32;
    default: throw std::runtime_error("a picture of pixel format " + std::to_string(int(format)) + " cannot be written");
    }
}
}

void WritePng(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& picture, const std::string& path)
{
    const Korvel::Proc::IDataVideo& frame = *picture;
    const auto info = frame.GetFrameInfo();
    const auto plane = frame.GetPlane(0);
    // The image borrows the pixels instead of copying them, so the picture must outlive it. The
    // stride is passed because rows may be longer than their visible pixels.
    const QImage view(plane.GetRow(0), int(info.width), int(info.height), int(plane.GetStride()),
                      QtFormatOf(frame.GetPixelFormat()));
    if (!view.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write \"" + path + "\"");
}
}
