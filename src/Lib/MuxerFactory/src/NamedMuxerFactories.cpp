/*
 * Each constructor hands a fixed container name to MuxerFactory, which then returns it without
 * looking at the path's extension.
 */
#include <MuxerFactory/MkvMuxerFactory.h>
#include <MuxerFactory/Mp4MuxerFactory.h>
#include <MuxerFactory/WebmMuxerFactory.h>

#include <Korvel/Conf/IFormatFile.h>

namespace Korvel::Rv
{
MkvMuxerFactory::MkvMuxerFactory() : MuxerFactory(Conf::IFormatFile::FORMAT_MATROSKA) {}

Mp4MuxerFactory::Mp4MuxerFactory() : MuxerFactory(Conf::IFormatFile::FORMAT_MP4) {}

WebmMuxerFactory::WebmMuxerFactory() : MuxerFactory(Conf::IFormatFile::FORMAT_WEBM) {}
}
