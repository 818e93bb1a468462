#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/exception_ptr.hpp>
#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Korvel::Proc
{
// One title of a DVD as the media-information reader reports it. No DVD is ever opened on this
// platform; the record exists for the extractor's code path.
struct IDVDTitleInfo
{
    ioPath path;
    std::int64_t duration = 0;
    boost::intrusive_ptr<Conf::IFormatFile> formatFile;
    std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>> codecs;
    boost::intrusive_ptr<IDataVideo> preview;
    boost::exception_ptr error;
    // This is the last title of the extraction.
    bool isLast = false;
};
}
