#pragma once

#include <Korvel/Proc/IDataVideo.h>

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoUtil
{
// Conversions between Qt pictures and frames of the media framework. ImageToFrame, LoadFrame and
// LoadPixmap of a path never throw: failures are logged and give a null result.
class ImageUtils
{
public:
    using Frame = boost::intrusive_ptr<Proc::IDataVideo>;

    // A frame holding the image's pixels (images without a frame format are converted to ARGB32).
    static Frame ImageToFrame(const QImage& image);
    // The first frame of an image file, in BGR24 or (when the picture has transparency) BGRA.
    static Frame LoadFrame(const QString& path);
    // LoadFrame as a pixmap (GUI thread only).
    static QPixmap LoadPixmap(const QString& path);
    // The picture encoded in the bytes, decoded by the OpenCV image reader; null when the bytes
    // hold none. Exceptions of the effect framework pass through.
    static QPixmap LoadPixmap(const QByteArray& bytes);
};
}
