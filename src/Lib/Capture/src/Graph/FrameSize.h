/*
 * Gives the filter steps of MediaCreator a stream's declared picture size as a QSize; the stream
 * must already have a format.
 */
#pragma once

#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/IStreamVideo.h"

#include <QSize>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv::GraphDetail
{
// The frame size a video stream declares.
inline QSize FrameSizeOf(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream)
{
    const Korvel::Conf::FrameInfo info = stream->GetFormatCodec()->GetFrameInfo();
    return QSize(static_cast<int>(info.width), static_cast<int>(info.height));
}
}
