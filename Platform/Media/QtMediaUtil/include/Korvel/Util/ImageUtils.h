#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Util/FindPixelFormat.h>

#include <QImage>
#include <QPixmap>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Util
{
// Converts between Qt pictures and video frames. Every result owns its pixels: nothing refers
// to the memory of its source afterwards.
class ImageUtils
{
public:
    ImageUtils() = default;

    // A picture of the frame, in the QImage format that holds its pixels unchanged:
    //   PIX_FMT_BGRA -> Format_ARGB32, PIX_FMT_BGR0 -> Format_RGB32 (the unused byte set to 0xff),
    //   PIX_FMT_RGBA -> Format_RGBA8888, PIX_FMT_RGB24 -> Format_RGB888, PIX_FMT_GRAY8 -> Format_Grayscale8;
    // any other format is converted to Format_ARGB32 (alpha kept where the format has one, else
    // opaque). A null or empty frame gives a null image. Frames whose planes are smaller than
    // their size throw Korvel::Proc::ProcException.
    QImage FrameToImage(const boost::intrusive_ptr<const Proc::IDataVideo>& frame) const;

    // FrameToImage as a QPixmap of the frame's size; a null frame gives a null pixmap.
    // Only on the GUI thread.
    QPixmap FrameToPixmap(const boost::intrusive_ptr<const Proc::IDataVideo>& frame) const;

    // A PIX_FMT_BGRA frame from the factory holding the image's pixels with their alpha, pixel
    // aspect 1:1, time stamp and duration as the factory sets them. Images of any format are
    // converted (premultiplied ones to straight alpha). A null image or factory throws
    // Korvel::Proc::ProcException; the factory's own exceptions pass through.
    static boost::intrusive_ptr<Proc::IDataVideo> ImageToFrame(const QImage& image,
                                                              boost::intrusive_ptr<Proc::IFactoryDataVideo> factory);
};
}
