#pragma once

#include "Capture/Screen/VideoSourceDecorator.h"

namespace Korvel::Rv
{
// Makes frame width and height even (encoders need it) by dropping the last column and row
// when they are odd. Frames are narrowed in place; nothing is copied.
class VideoCaptureSourceWithOddCrop : public VideoSourceDecorator
{
public:
    explicit VideoCaptureSourceWithOddCrop(const boost::intrusive_ptr<IVideoCaptureSource>& inner);

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override;
};
}
