#pragma once

#include <MuxerFactory/MuxerFactory.h>

namespace Korvel::Rv
{
// Writes every file as MP4 (IFormatFile::FORMAT_MP4) whatever its extension.
class Mp4MuxerFactory : public MuxerFactory
{
public:
    Mp4MuxerFactory();
};
}
