#pragma once

#include <MuxerFactory/MuxerFactory.h>

namespace Korvel::Rv
{
// Writes every file as WebM (IFormatFile::FORMAT_WEBM) whatever its extension.
class WebmMuxerFactory : public MuxerFactory
{
public:
    WebmMuxerFactory();
};
}
